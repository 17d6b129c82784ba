#pragma once
// The register of the shared tables: which table of the state is read from which file. Every load
// and reload reads through it, and every save writes a table back to the file it was read from
// (Tablica::fajl), so each table's file is named once, here. A window that needs a table of its
// own adds its member to the state and one line to the register.
#include "app/model/sostojanie.h"

#include <utility>
#include <vector>

namespace app {

// Where a table's file lies.
enum class MestoTablicy {
    PapkaProgrammy,  // the program folder (the settings tables)
    PapkaDannyh,     // the data folder: the folder of the main table
    PutOsnovy,       // the main table itself: the path config.ini gives
};

// When a table is read.
enum class ChtenieTablicy {
    PriZapuske,     // at start-up, and again with the tables of its folder
    OknomPrikazov,  // each time the orders window shows (the journal and its detail tables)
};

struct TablicaReestra {
    Tablica Sostojanie::*tablica;
    MestoTablicy mesto;
    const char* imja;  // the file's name in its folder; for the main table the name in messages
    // The fields without which the table cannot be used (the key its records are found by, the
    // fields a settings table is read by). A table that lacks one is refused when read, so that
    // no save writes it; a settings table with no fields at all (the empty file the start-up
    // creates for a missing one) is an empty table. For a table of the data folder the first is
    // its key: a key field of length 0, or two fields of the key's name (the first one would be
    // read), cannot give the codes, and the table is refused likewise.
    std::vector<const char*> nuzhnyePolja;
    // The fields a settings grid edits by position, with the position each must stand at (the
    // readers take them by name): a table whose fields stand elsewhere is refused likewise.
    std::vector<std::pair<int, const char*>> polozhenija = {};
    ChtenieTablicy chtenie = ChtenieTablicy::PriZapuske;
};

// Every table of the state with its file.
const std::vector<TablicaReestra>& reestrTablic();

// The tables of the data folder read at start-up, the main table first, in register order.
std::vector<Tablica Sostojanie::*> tablicyDannyh();

// The journal and its four detail tables, in the order the orders window reads them.
std::vector<Tablica Sostojanie::*> tablicyPrikazov();

// The table's file name as the register spells it, for messages.
// Raises std::logic_error for a member the register lacks.
std::string imjaPoReestru(Tablica Sostojanie::*tablica);
// What the officer knows the table by, followed by its file name in brackets.
std::string nazvanieTablicy(const std::string& chto, Tablica Sostojanie::*tablica);

// The file of the table in this state, as the register names it (resolved without regard to case
// when read). Raises std::logic_error for a member the register lacks.
std::string fajlPoReestru(const Sostojanie& s, Tablica Sostojanie::*tablica);

// Reads the table from its file into the state (as zagruzkaTablicy), or takes it from the
// tables read ahead (Sostojanie::predchtenie) where its file stands as it was read. A table that lacks a field
// the register names, or has one elsewhere than its position, raises os::FormatError naming the
// file and the field, and stays unloaded.
void zagruzkaPoReestru(Sostojanie& s, Tablica Sostojanie::*tablica);

// Reads the tables from their files again, each checked as zagruzkaPoReestru does; they are
// replaced in the state only when every one of them has been read, otherwise the error goes to
// the caller and the state stays as it was. When neProchitan is given it receives the file whose
// reading failed (resolved without regard to case), and is cleared when all were read.
void perezagruzkaPoReestru(Sostojanie& s, const std::vector<Tablica Sostojanie::*>& tablicy,
                           std::string* neProchitan = nullptr);

}  // namespace app
