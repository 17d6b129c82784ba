#pragma once
// Runs a step of a test as a user who is not root, where root would pass a permission check that
// every other user meets (a read-only file, an unreadable one). When the tests run as root, the
// step runs in a child process that has become the user "nobody"; otherwise in this process.
//
// The step returns a text that the test then checks (an error message, "" for none): the checks
// themselves stay in the test's process.
#include <cerrno>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class UnprivilegedUser {
public:
    UnprivilegedUser()
    {
        if (::geteuid() != 0) {
            uid_ = ::geteuid();
            gid_ = ::getegid();
            return;
        }
        asChild_ = true;
        if (const passwd* nobody = ::getpwnam("nobody")) {
            uid_ = nobody->pw_uid;
            gid_ = nobody->pw_gid;
        }
    }

    // True when the steps run in a child that has dropped root.
    bool asChild() const { return asChild_; }

    // Makes a file or folder the user's own, so that the user may work in a scratch folder that
    // root created. Nothing to do when this process is the user.
    void own(const std::string& path) const
    {
        if (asChild_ && ::chown(path.c_str(), uid_, gid_) != 0)
            throw std::runtime_error("cannot hand " + path + " to the unprivileged user");
    }

    // The step's result, from a process that runs as the user. A step that throws gives
    // "exception: " and the exception's text.
    std::string run(const std::function<std::string()>& step) const
    {
        if (!asChild_)
            return guarded(step);
        int channel[2];
        if (::pipe(channel) != 0)
            throw std::runtime_error("cannot make a pipe for the unprivileged step");
        pid_t child = ::fork();
        if (child < 0)
            throw std::runtime_error("cannot fork for the unprivileged step");
        if (child == 0) {
            ::close(channel[0]);
            std::string result;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0
                || ::geteuid() == 0)
                result = "exception: cannot become the unprivileged user";
            else
                result = guarded(step);
            const char* data = result.data();
            size_t left = result.size();
            while (left > 0) {
                ssize_t n = ::write(channel[1], data, left);
                if (n <= 0)
                    break;
                data += n;
                left -= static_cast<size_t>(n);
            }
            ::_exit(0);
        }
        ::close(channel[1]);
        std::string result;
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(channel[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            result.append(buffer, static_cast<size_t>(n));
        }
        ::close(channel[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "exception: the unprivileged step ended abnormally";
        return result;
    }

private:
    static std::string guarded(const std::function<std::string()>& step)
    {
        try {
            return step();
        } catch (const std::exception& error) {
            return std::string("exception: ") + error.what();
        }
    }

    bool asChild_ = false;
    uid_t uid_ = 65534;
    gid_t gid_ = 65534;
};
