#include "tests/support/rename_hook.h"

#include <cstdio>
#include <fcntl.h>
#include <utility>

namespace renameHook {
namespace {

std::function<void(int)>& step()
{
    static std::function<void(int)> s;
    return s;
}
int made = 0;

}  // namespace

void set(std::function<void(int)> s)
{
    made = 0;
    step() = std::move(s);
}

void clear()
{
    step() = nullptr;
}

}  // namespace renameHook

// The program's calls of rename come here; renameat is the same system call under another name.
extern "C" int rename(const char* from, const char* to)
{
    if (renameHook::step())
        renameHook::step()(renameHook::made++);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}
