#pragma once
// The record commands' work on the shared tables: a new employee, the reload of "Показать всех",
// the deletion of the current employee, and the archive's command line.
#include "app/model/sostojanie.h"
#include "platform/os/dates.h"

#include <string>
#include <vector>

namespace app {

// Appends blank main, passport, history and additional-fields records under a new code (worked
// out before anything is appended) and returns that code.
int32_t dobavlenieSotrudnika(Sostojanie& s);

// Reads the main, department, position, family, history, passport and education tables again.
// They are replaced only when every one of them has been read; otherwise the error goes to the
// caller and the tables in memory stay as they were.
void perezagruzkaTablic(Sostojanie& s);

// Removes the current employee's history, family and education records (by code as an integer,
// last to first), then the main and the passport record. The current employee must have been
// checked (proverkaTekushchego); afterwards there is none. A removal that fails part way puts
// every table back as it was, and the error goes to the caller.
void udalenieSotrudnika(Sostojanie& s);

// The data folder's table files (".dbf" without regard to case), sorted by name.
std::vector<std::string> tablicyPapki(const std::string& papka);

// The archive's name: "arhiv_" and the date as year, two-digit month and day ("arhiv_2026_03_5").
std::string imjaArhiva(const os::Date& data);

// The archiver's arguments: fastest compression, no folder names, the archive in the data folder,
// then each table file by its full name.
std::vector<std::string> argumentyArhiva(const std::string& papka, const os::Date& data,
                                         const std::vector<std::string>& fajly);

}  // namespace app
