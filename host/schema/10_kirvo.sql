-- Schema KIRVO: the host's own objects.
-- Statements are separated by lines holding only "/".

-- The one-row table of constant selects.
CREATE TABLE DUAL (
  DUMMY VARCHAR2(1)
)
/
INSERT INTO DUAL (DUMMY) VALUES ('X')
/

-- Session-private tables (each session sees only its own rows; created anew for every connection).
-- Value lists staged by key for the report queries' IN sub-selects.
CREATE GLOBAL TEMPORARY TABLE KIRVO.CLAUSULA_IN (
  CHAVE    NUMBER,
  NUMERO   NUMBER,
  DATA     DATE,
  CARACTER VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS
/
-- The connection parameters a host hands over to a plug-in ("*BDE*" + name), ordered by N_VALUE.
CREATE GLOBAL TEMPORARY TABLE KIRVO.KIRVO_SESSION (
  NAME    VARCHAR2(100),
  C_VALUE VARCHAR2(4000),
  N_VALUE NUMBER
) ON COMMIT PRESERVE ROWS
/

-- Which companies a database user may see (KIRVO.PERMISSAO_EMPRESA). User names in upper case.
CREATE TABLE KIRVO.USUARIO_EMPRESA (
  USUARIO        VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA NUMBER(4)    NOT NULL,
  PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
)
/

-- Stock position: one row per label in stock, a box (TIPO 'E') or a carcass (TIPO 'G').
-- Kept as a table, filled and kept consistent by whoever writes the stock (the demo builder):
-- every box row has its KIRVO_PCP.LOTE_ENTRADA row with the same id (ID = ID_LOTE_ENTRADA),
-- box number, product, storage location, cold room, storage address, pallet, weight, pieces,
-- dates (production, label, validity, exit) and flags (cancelled, shipped, blocked).
-- Box ids and carcass ids never collide.
CREATE TABLE KIRVO.V_POSICAO_ETIQUETA (
  ID                       NUMBER(12)   NOT NULL,
  TIPO                     VARCHAR2(1)  NOT NULL,  -- 'E' box, 'G' carcass
  TIPO_CLASSIFICACAO       VARCHAR2(3),            -- 'CCO' Tendal, 'CSO' Desossa, 'MIU' Miúdos, 'SUB' Sub-Produto
  DATA_PRODUCAO            DATE,
  DATA_ETIQUETA            DATE,
  DATA_VALIDADE            DATE,
  DATA_MOVIMENTACAO_SAIDA  DATE,
  CANCELADO                NUMBER(1)    DEFAULT 0 NOT NULL,
  EXPEDIDO                 NUMBER(1)    DEFAULT 0 NOT NULL,
  BLOQUEADO                NUMBER(1)    DEFAULT 0 NOT NULL,
  LIBERADO_ENTRADA         NUMBER(1)    DEFAULT 0 NOT NULL,
  LIBERADO_SAIDA           NUMBER(1)    DEFAULT 0 NOT NULL,
  CODIGO_PRODUTO           VARCHAR2(20),           -- digits
  SEQUENCIAL_PRODUTO       NUMBER(10),
  DESCRICAO_PRODUTO        VARCHAR2(100),
  SEQUENCIAL_LINHA         NUMBER(10),
  CODIGO_ALMOXARIFADO      NUMBER(10),
  ID_CAMARA                NUMBER(10),             -- NULL: not addressed to a cold room
  ID_ORDEM_VENDA           NUMBER(10),
  ID_TIPO_CONSERVACAO      NUMBER(10),
  CODIGO_SIF               NUMBER(6),
  ESPECIE_MOVIMENTO        VARCHAR2(10),
  PESO                     NUMBER(12,3),
  QUANTIDADE               NUMBER(10),
  CODIGO_MATERIAL          NUMBER(10),
  ID_ITEM_TABELA_PCP       NUMBER(10),
  ID_TABELA_PCP            NUMBER(10),
  ID_NOMENCLATURA_ABATE    NUMBER(10),
  ID_QUALIDADE_CARCACA     NUMBER(10),
  ID_ENDERECO_ALMOXARIFADO NUMBER(10),
  NUMERO_CAIXA             VARCHAR2(20),
  ID_PALLET                NUMBER(10)
)
/
CREATE UNIQUE INDEX KIRVO.V_POSICAO_ETIQUETA_ID ON KIRVO.V_POSICAO_ETIQUETA (ID)
/
-- The box lists find a product's labels here. TIPO stays out: with it the planner read whole
-- summaries through this index, one table lookup per label, instead of scanning the table.
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_PRODUTO ON KIRVO.V_POSICAO_ETIQUETA (SEQUENCIAL_PRODUTO, DATA_PRODUCAO)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_CODPROD ON KIRVO.V_POSICAO_ETIQUETA (CODIGO_PRODUTO)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_ALMOX ON KIRVO.V_POSICAO_ETIQUETA (CODIGO_ALMOXARIFADO)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_CAMARA ON KIRVO.V_POSICAO_ETIQUETA (ID_CAMARA)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_ORDEM ON KIRVO.V_POSICAO_ETIQUETA (ID_ORDEM_VENDA)
/

-- Stock position of the traceability report: one row per labelled box (TIPO 'E'), with the
-- slaughter data of its carcass. Kept consistent like KIRVO.V_POSICAO_ETIQUETA: every row has its
-- KIRVO_PCP.LOTE_ENTRADA row with the same id, box number, product, storage location, cold room,
-- pallet, weight, dates and flags. DATA_MOVIMENTO is the label's movement date-time (its day is the
-- label date).
CREATE TABLE KIRVO.V_POSICAO_ETIQUETA_R200 (
  ID                       NUMBER(12)   NOT NULL,
  TIPO                     VARCHAR2(1)  NOT NULL,
  TIPO_CLASSIFICACAO       VARCHAR2(3),
  ID_CAMARA                NUMBER(10),
  SEQUENCIAL_LINHA         NUMBER(10),
  SEQUENCIAL_PRODUTO       NUMBER(10),
  CODIGO_PRODUTO           VARCHAR2(20),
  DESCRICAO_PRODUTO        VARCHAR2(100),
  PESO                     NUMBER(12,3),
  QUANTIDADE               NUMBER(10),
  NUMERO_CAIXA             VARCHAR2(20),
  DATA_ABATE               DATE,
  DATA_PRODUCAO            DATE,
  DATA_MOVIMENTO           DATE,
  DATA_ETIQUETA            DATE,
  DATA_VALIDADE            DATE,
  DATA_MOVIMENTACAO_SAIDA  DATE,
  CODIGO_SIF               NUMBER(6),
  SEQUENCIA_ABATE          NUMBER(6),
  ID_ORDEM_VENDA           NUMBER(10),
  CODIGO_ALMOXARIFADO      NUMBER(10),
  ID_ITEM_TABELA_PCP       NUMBER(10),
  ID_TABELA_PCP            NUMBER(10),
  ID_PALLET                NUMBER(10),
  ID_TIPO_CONSERVACAO      NUMBER(10),
  CANCELADO                NUMBER(1)    DEFAULT 0 NOT NULL,
  EXPEDIDO                 NUMBER(1)    DEFAULT 0 NOT NULL,
  BLOQUEADO                NUMBER(1)    DEFAULT 0 NOT NULL
)
/
CREATE UNIQUE INDEX KIRVO.V_POSICAO_ETIQUETA_R200_ID ON KIRVO.V_POSICAO_ETIQUETA_R200 (ID)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_R200_PROD ON KIRVO.V_POSICAO_ETIQUETA_R200 (SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_R200_CAIXA ON KIRVO.V_POSICAO_ETIQUETA_R200 (NUMERO_CAIXA)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_R200_ALMOX ON KIRVO.V_POSICAO_ETIQUETA_R200 (CODIGO_ALMOXARIFADO)
/
CREATE INDEX KIRVO.V_POSICAO_ETIQUETA_R200_CAMARA ON KIRVO.V_POSICAO_ETIQUETA_R200 (ID_CAMARA)
/
