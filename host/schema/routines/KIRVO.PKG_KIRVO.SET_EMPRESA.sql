-- PROCEDURE KIRVO.PKG_KIRVO.SET_EMPRESA(EMPRESA)
-- Selects the session's current company until it is set again; NULL selects none (0).
UPDATE KIRVO_SESSION_STATE SET VALUE = NVL(:EMPRESA, 0) WHERE ATTRIBUTE = 'EMPRESA'
