/* A host with no Qt and no C++ of its own that loads the plug-ins with dlopen, opens modeless report forms
   and ends its process with them still open, in the way the command line says. Whatever the plug-ins still
   hold then goes at their unload: freed at dlclose, their Qt objects left to the process at exit.
     forms-at-exit-host SESSION_MODULE STOCKPLUGIN TRACEPLUGIN DATABASE USER PASSWORD PLUGINS FORMS END [libexit]
                        [dlclose]
   PLUGINS names the plug-ins loaded, in that order ("s" stock, "t" trace, "st" both); FORMS the modeless
   forms opened, in that order ("-" none, "sst" two EST03 forms and one R200 form); END "return" from main
   or "exit" (exit(0)). The host's own database session comes from SESSION_MODULE, loaded only for the stock
   plug-in, which adopts it with the role enabled; both take the role password from KIRVO_ROLE_PASSWORD. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef const void* (*OpenSessionFunction)(const char* path, const char* user, const char* password);
typedef void (*DBSyncFunction)(void*, const void*, void*);
typedef void (*DBSyncXEFunction)(void*, void*, const char*);
typedef void (*ReportFunction)(void*, unsigned char);
typedef void (*LibExitFunction)(void);

static void* exported(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (!address) {
        fprintf(stderr, "no export %s\n", name);
        exit(3);
    }
    return address;
}

static void* load(const char* path) {
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        exit(3);
    }
    return library;
}

/* Both plug-ins' exports raise C++ exceptions, which a C host cannot catch: a failing export ends the
   process with an abort, and so fails the test with the signal. */
int main(int argc, char** argv) {
    if (argc < 10) {
        fprintf(stderr,
                "usage: forms-at-exit-host SESSION_MODULE STOCKPLUGIN TRACEPLUGIN DATABASE USER PASSWORD "
                "PLUGINS FORMS END [libexit] [dlclose]\n");
        return 2;
    }
    const char* plugins = argv[7];
    const char* forms = strcmp(argv[8], "-") == 0 ? "" : argv[8];
    const int byExit = strcmp(argv[9], "exit") == 0;
    int libExit = 0, close = 0;
    for (int i = 10; i < argc; ++i) {
        libExit |= strcmp(argv[i], "libexit") == 0;
        close |= strcmp(argv[i], "dlclose") == 0;
    }

    void* stock = NULL;
    void* trace = NULL;
    for (const char* p = plugins; *p; ++p) {
        if (*p == 's') {
            OpenSessionFunction openSession = (OpenSessionFunction)exported(load(argv[1]), "openHostSession");
            const void* session = openSession(argv[4], argv[5], argv[6]);
            stock = load(argv[2]);
            ((DBSyncFunction)exported(stock, "DBSync"))(NULL, session, NULL);
        } else {
            static char text[4096];
            snprintf(text, sizeof text, "SERVER NAME=%s\r\nUSER NAME=%s\r\nPASSWORD=%s\r\nDEFAULT COMPANY=1\r\n",
                     argv[4], argv[5], argv[6]);
            trace = load(argv[3]);
            ((DBSyncXEFunction)exported(trace, "DBSyncXE"))(NULL, NULL, text);
        }
    }
    for (const char* f = forms; *f; ++f) {
        if (*f == 's')
            ((ReportFunction)exported(stock, "Ex_F_REstoqueGeral"))(NULL, 0);
        else
            ((ReportFunction)exported(trace, "Ex_F_RRastreabilidadeEstoqueFisicoProduto"))(NULL, 0);
    }
    void* libraries[] = {stock, trace};
    for (int i = 0; i < 2; ++i) {
        if (!libraries[i])
            continue;
        if (libExit)
            ((LibExitFunction)exported(libraries[i], "LibExit"))();
        if (close)
            dlclose(libraries[i]);
    }
    printf("ended\n");
    fflush(stdout);
    if (byExit)
        exit(0);
    return 0;
}
