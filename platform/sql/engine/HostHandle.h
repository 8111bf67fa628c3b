#pragma once

#include <stdint.h>

struct sqlite3;

#ifdef __cplusplus
extern "C" {
#endif

// The database handle the host hands to a plug-in: a live session of the embedded server.
// Whoever opens the session owns it; a plug-in only adopts it and never closes it.
#define KIRVO_HOST_HANDLE_MAGIC 0x4F56524Bu /* "KRVO" */
#define KIRVO_HOST_HANDLE_VERSION 1u

typedef struct KirvoHostHandle {
    uint32_t magic;
    uint32_t version;
    sqlite3* db;
    uint32_t functionsInstalled; /* non-zero once the session's owner registered the built-ins and routines */
} KirvoHostHandle;

#ifdef __cplusplus
}
#endif
