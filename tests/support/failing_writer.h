#pragma once
// Makes the program's writes of the named files fail for the scope's time, as the write of a
// file this user may not write fails (EACCES, in the writer's own message), also where the tests
// run as root, who may write any file. The writer asks the system whether it may write the file
// it replaces; the test program's own `faccessat` stands in for the system's (link
// failing_writer.cpp into the test program) and answers "no" for those files. The names are last
// path components, matched without regard to case as the program resolves them. The files
// refused are kept in order, so that a test sees that the save tried to write them.
#include <string>
#include <vector>

class FailingWriter {
public:
    explicit FailingWriter(std::vector<std::string> names);
    ~FailingWriter();
    FailingWriter(const FailingWriter&) = delete;
    FailingWriter& operator=(const FailingWriter&) = delete;

    // The paths whose write was refused, in order.
    std::vector<std::string> refused() const;
};
