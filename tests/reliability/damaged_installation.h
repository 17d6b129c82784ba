#pragma once
// An installation with records in every table, the ways one of its files can be damaged, and a
// picture of every file on disk, for the tests that start Korvel on a damaged installation.
#include "tests/app/main/fixture.h"
#include "tests/support/unprivileged_user.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace povrezhdenija {

using fixture::Ustanovka;

// Two employees with a record in each of their tables, a department, a position, the kit's
// order types, two vacation orders with two records in each order table, and three list columns
// (the name and the hiring date shown, the salary hidden).
void zapolnenie(Ustanovka& u);

// A generated staff of n employees with a record each in the main, family, passport, education,
// military and additional-fields tables and two history records, as a save of the card's or the
// exit's set writes them.
void mnogoSotrudnikov(Ustanovka& u, int n);

// A table of the installation: its path inside the program folder ("Bazy/trud.dbf", "Stolb"),
// the field a damage removes (the key every record is found by), and a date field, if any.
struct TablicaUstanovki {
    std::string put;
    std::string kljuch;
    std::string pole_daty;
    bool nastrojka;  // a settings table of the program folder
};
const std::vector<TablicaUstanovki>& tablicyUstanovki();

// A case name as the test runner accepts it: every character but letters and digits made "_".
std::string bezTochek(std::string imja);

// The damages of a table file.
void obrezat(const std::string& put);        // cut inside its second record
void opustoshit(const std::string& put);     // 0 bytes
void zamenitPapkoj(const std::string& put);  // a folder under its name
void bezPolja(const std::string& put, const std::string& pole);
void izmenitPole(const std::string& put, int32_t zapis, const std::string& pole,
                 const std::string& znachenie);
void tipPolja(const std::string& put, const std::string& pole, char tip);

// Entries that are no ordinary file put under the name of a file of the installation, in place
// of the file.
// A link to a device node made beside it, named "zero", of the device that reads without end
// (as /dev/zero). Making a device node needs root.
void ssylkaNaUstrojstvo(const std::string& put);
void ssylkaVNikuda(const std::string& put);  // a link to a name that nothing has
void kanal(const std::string& put);          // a named pipe
// The file moved to the folder "Drugoe" of the program folder, and a link to it in its place.
// Returns the path the link leads to.
std::string ssylkaNaFajl(const Ustanovka& u, const std::string& put);

// A table whose field of that name cannot hold a code: its length made 0 (its bytes taken out of
// every record), or a second field of that name, blank, put before every other field.
void poleNulevojDliny(const std::string& put, const std::string& pole);
void lishneePoleVperedi(const std::string& put, const std::string& pole);

// The temporary files of a folder: those a write names with a leading dot.
std::vector<std::string> vremennyeFajly(const std::string& papka);

// Every entry under the program folder: the bytes and mode of a file, "<folder>" for a folder,
// where a link leads for a link (not followed), the mode and device number of anything else.
std::map<std::string, std::string> snimok(const Ustanovka& u);

// The files that differ between two pictures (added, removed or changed).
std::vector<std::string> razlichija(const std::map<std::string, std::string>& do_,
                                    const std::map<std::string, std::string>& posle);

// Hands every entry under the program folder to the user a step runs as.
void otdat(const Ustanovka& u, const UnprivilegedUser& kto);

}  // namespace povrezhdenija
