#include "Xdotool.h"

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

void xdotool(std::initializer_list<const char*> arguments)
{
    std::vector<char*> argv{const_cast<char*>("xdotool")};
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "xdotool could not be started\n");
        std::exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
}
