#pragma once
// One table held whole in memory, as the windows share it, with the flag that says whether it was
// read from its file in this run. A table that failed to load (or was never loaded) is never
// written back: writing it would replace the stored table by an empty one.
#include "tables/dbf.h"

#include <string>
#include <utility>
#include <vector>

namespace app {

struct Tablica {
    tables::TBaza baza;
    std::string dannye;  // the record area
    bool zagruzhena = false;
};

// Reads the file into the table. The table is cleared and marked not loaded first, so a file that
// cannot be read leaves it empty and unloaded; the engine's error goes to the caller.
void zagruzkaTablicy(Tablica& tablica, const std::string& imjaFajla);

// Reads the file into a table only when it reads whole; a table already in memory stays as it was
// when the file cannot be read (the error goes to the caller).
Tablica prochitannajaTablica(const std::string& imjaFajla);

// Writes the tables in order, each whole with its own record count; a table that is not loaded is
// skipped. Returns the files left untouched. An I/O error ends the writing there (the files
// already written stay written, the failing one keeps its old content).
using ZapisTablicy = std::pair<const Tablica*, std::string>;
std::vector<std::string> zapisTablic(const std::vector<ZapisTablicy>& spisok);

// The message that names the files a save left untouched.
std::string tekstNezapisannyh(const std::vector<std::string>& fajly);

// Number of the field, or -1; a short form of nomerPolja for a table.
int pole(const Tablica& tablica, const std::string& imja);
// Trimmed text of the named field of record N; empty for a missing field or record.
std::string znachenie(const Tablica& tablica, int32_t N, const std::string& imjaPolja);

}  // namespace app
