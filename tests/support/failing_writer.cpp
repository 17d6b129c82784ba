/*
 * Makes write-permission checks on chosen files fail while a FailingWriter lives. The constructor
 * puts the names into one mutex-guarded Refusal and switches it on; the test program's `faccessat`
 * asks `refuses` on each write check, and a match records the path and fails with EACCES. Other
 * calls go on to the system's `faccessat`. The destructor switches the refusal off.
 */
#include "tests/support/failing_writer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

struct Refusal {
    std::mutex lock;
    bool active = false;
    std::vector<std::string> names;
    std::vector<std::string> refused;
};

Refusal& refusal()
{
    // Built on first call, so it exists whichever of `faccessat` or the constructor runs first.
    static Refusal r;
    return r;
}

// ASCII letters only: the installation's file names are Latin.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool refuses(const char* path)
{
    Refusal& r = refusal();
    std::lock_guard<std::mutex> held(r.lock);
    if (!r.active)
        return false;
    std::string name(path);
    // Only the last component is compared: "/x/Osnova.DBF" becomes "osnova.dbf", which matches
    // "OSNOVA.dbf". A path without a slash is kept whole.
    if (const size_t slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    name = lower(name);
    for (const std::string& n : r.names)
        if (lower(n) == name) {
            r.refused.emplace_back(path);
            return true;
        }
    return false;
}

}  // namespace

FailingWriter::FailingWriter(std::vector<std::string> names)
{
    Refusal& r = refusal();
    std::lock_guard<std::mutex> held(r.lock);
    r.names = std::move(names);
    r.refused.clear();
    r.active = true;
}

FailingWriter::~FailingWriter()
{
    Refusal& r = refusal();
    std::lock_guard<std::mutex> held(r.lock);
    r.active = false;
    r.names.clear();
}

std::vector<std::string> FailingWriter::refused() const
{
    Refusal& r = refusal();
    std::lock_guard<std::mutex> held(r.lock);
    return r.refused;
}

// The program's permission checks come here; every other file is asked of the system.
extern "C" int faccessat(int dirfd, const char* path, int mode, int flags) noexcept
{
    // Only write checks are refused; read and existence checks always reach the system.
    if ((mode & W_OK) != 0 && refuses(path)) {
        errno = EACCES;
        return -1;
    }
    using Real = int (*)(int, const char*, int, int);
    // RTLD_NEXT finds the next `faccessat` after this one, the system's, looked up once.
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "faccessat"));
    return real(dirfd, path, mode, flags);
}
