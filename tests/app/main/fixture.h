#pragma once
// A Korvel installation in a scratch program folder: config.ini, the settings tables and the data
// folder Bazy/ with every table of the installation kit, each with the kit's own fields, built
// through the table engine from the few records a test gives.
//
// Tests of every window use it (library korvel_test_fixture):
//     fixture::Ustanovka u;                                  // every kit table, empty
//     u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов"}}});
//     Korvel k(u);                                           // korvel_fixture.h: the four windows
#include "tests/support/scratch_folder.h"
#include "tests/support/table_file.h"

#include <map>
#include <string>
#include <vector>

namespace fixture {

// One record: field name to UTF-8 value; fields not named stay blank.
using Zapis = ValuesByName;

// The field list of a table as the installation kit ships it: "Osnova", "Osnova.dbf", "Stolb",
// "passport.dbf" (matched without regard to case, an extension ignored). Throws for a table the
// kit lacks.
std::string poljaKomplekta(const std::string& imjaTablicy);

// The same for the tables a test builds itself (poljaKomplekta of each name).
extern const std::string kOsnova, kOtdel, kDolzh, kSemja, kTrud, kPassport, kObraz, kVoen, kDopoln,
    kTipDok, kStolb, kKonstanty, kPechat;

// A 1 x 1 picture in the BMP format.
std::string kartinkaBmp();

// Bytes of a file, or "" when it is missing.
std::string bajty(const std::string& put);
void zapisatBajty(const std::string& put, const std::string& bajty);

// A shown list column (a Stolb record) of the field of table number `nomerBazy`, with the
// field's name for its caption unless one is given.
Zapis stolbecSpiska(const std::string& pole, const std::string& nomerBazy,
                    const std::string& shirina = "10", const std::string& zagolovok = "");

class Ustanovka {
public:
    // Every data table of the kit present and empty, Stolb with one shown column (FIO), the
    // seven constants, three Pechat rows, nonFoto.bmp, and config.ini as the settings write it
    // (view line "00").
    Ustanovka();

    // Program folder, with "/", and a file in it.
    const std::string& papka() const { return papka_.path(); }
    std::string operator/(const std::string& imja) const { return papka_ / imja; }
    // The data folder and a file in it.
    std::string bazy(const std::string& imja = "") const { return papka_ / ("Bazy/" + imja); }

    // config.ini from lines joined by the line end.
    void konfig(const std::vector<std::string>& stroki, const std::string& konecStroki = "\r\n");
    // config.ini as the settings write it, with that interface and view line.
    void konfigNastroek(const std::string& interfejs = "0", const std::string& vid = "00");

    // A data table (file name in Bazy/, e.g. "trud.dbf") with the kit's fields and these records.
    void dannye(const std::string& imjaFajla, const std::vector<Zapis>& zapisi);
    // A settings table of the program folder ("Stolb", "Konstanty", "Pechat"), likewise.
    void nastrojka(const std::string& imja, const std::vector<Zapis>& zapisi);
    void stolb(const std::vector<Zapis>& zapisi) { nastrojka("Stolb", zapisi); }

private:
    TempFolder papka_;
};

}  // namespace fixture
