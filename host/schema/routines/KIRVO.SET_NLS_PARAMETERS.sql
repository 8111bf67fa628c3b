-- PROCEDURE KIRVO.SET_NLS_PARAMETERS()
-- The session's national-language settings: decimal comma, full stop as group separator, and dates
-- written and read as day/month/year with the time. Values bound as text rely on them.
UPDATE KIRVO_SESSION_STATE SET VALUE = ',.' WHERE ATTRIBUTE = 'NLS_NUMERIC_CHARACTERS'
/
UPDATE KIRVO_SESSION_STATE SET VALUE = 'DD/MM/YYYY HH24:MI:SS' WHERE ATTRIBUTE = 'NLS_DATE_FORMAT'
