#pragma once
// A Korvel installation in a scratch program folder: config.ini, the settings tables and the data
// folder Bazy/ with every table, built through the table engine from a few rows per test.
#include "tests/support/scratch_folder.h"
#include "tests/support/table_file.h"

#include <map>
#include <string>
#include <vector>

namespace fixture {

// One record: field name to UTF-8 value; fields not named stay blank.
using Zapis = ValuesByName;

// Field lists of the tables as an installation ships them.
extern const char* const kOsnova;
extern const char* const kOtdel;
extern const char* const kDolzh;
extern const char* const kSemja;
extern const char* const kTrud;
extern const char* const kPassport;
extern const char* const kObraz;
extern const char* const kVoen;
extern const char* const kDopoln;
extern const char* const kTipDok;
extern const char* const kStolb;
extern const char* const kKonstanty;
extern const char* const kPechat;

// A 1 x 1 picture in the BMP format.
std::string kartinkaBmp();

// Bytes of a file, or "" when it is missing.
std::string bajty(const std::string& put);
void zapisatBajty(const std::string& put, const std::string& bajty);

class Ustanovka {
public:
    // Every table present and empty, Stolb with one shown column (FIO), the seven constants,
    // three Pechat rows, nonFoto.bmp, and config.ini as the settings write it (view line "00").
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

    // One data table (file name in Bazy/) or settings table (file name in the program folder).
    void dannye(const std::string& imjaFajla, const std::string& polja,
                const std::vector<Zapis>& zapisi);
    void stolb(const std::vector<Zapis>& zapisi);

private:
    TempFolder papka_;
};

}  // namespace fixture
