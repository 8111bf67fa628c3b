select imprime_lote_abate_testeira
  from kirvo_pcp.parametros p
 where p.codigo_empresa = :codigo_empresa
