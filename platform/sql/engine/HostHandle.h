#pragma once

#include <stdint.h>

struct sqlite3;

#ifdef __cplusplus
extern "C" {
#endif

// The database handle the host hands to a plug-in: a live session of the embedded server.
// Whoever opens the session owns it; a plug-in only adopts it and never closes it.
#define KIRVO_HOST_HANDLE_MAGIC 0x4F56524Bu /* "KRVO" */
#define KIRVO_HOST_HANDLE_VERSION 3u

/* The authorizer of a session that is not the database owner's. It lives in the code of whoever opened
   the session; every copy of the engine that adopts the session reaches it through the handle. */
typedef struct KirvoAuthorizerControl {
    uint32_t engineWork; /* non-zero while the engine runs its own statements, which are all allowed */
    char refused[200];   /* what the last refusal was about, for the error text ("" when none) */
    char role[129];      /* the role SET ROLE enabled ("" when none; a longer name enables nothing) */
    /* The authorizer's callback and its rules (the schemas each role opens), both in the code of whoever
       opened the session: any copy of the engine asks it about what SQLite does not ask it itself, and
       installs it again after a role change so that SQLite prepares every statement anew. */
    int (*authorize)(void*, int, const char*, const char*, const char*, const char*);
    const void* rules;
} KirvoAuthorizerControl;

typedef struct KirvoHostHandle {
    uint32_t magic;
    uint32_t version;
    sqlite3* db;
    uint32_t functionsInstalled;        /* non-zero once the session's owner registered the built-ins and routines */
    KirvoAuthorizerControl* authorizer; /* null for the owner's session, which runs without one */
} KirvoHostHandle;

#ifdef __cplusplus
}
#endif
