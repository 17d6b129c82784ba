/*
 * Builds a throwaway installation for tests: each table's field list is the first line of the
 * kit's .tsv text under KORVEL_KIT_SOURCE, found by its lower-cased stem, and Ustanovka writes
 * tables with those fields through writeTableByName into its TempFolder. The kit's data and
 * settings folders are scanned once, on the first lookup. The k constants are read during static
 * initialisation, so the kit folder must exist before any test runs. The constructor fills Bazy/
 * with every data table empty, then writes Stolb, Konstanty, Pechat, the picture and config.ini; a
 * test then writes single tables again with its own records.
 */
#include "tests/app/main/fixture.h"

#include "platform/os/files.h"
#include "tables/dbf.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fixture {

namespace {

// Lower-cases byte by byte through the current C locale's tolower; the cast to unsigned char keeps
// bytes above 127, such as parts of UTF-8 letters, out of tolower's undefined negative range.
std::string strochnye(std::string tekst)
{
    std::transform(tekst.begin(), tekst.end(), tekst.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tekst;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The kit's table texts, by the table's name in lower case.
const std::map<std::string, fs::path>& tablicyKomplekta()
{
    // A function-local static, built on the first call, so a later change to the kit folder is not
    // seen. A stem found in both folders keeps its first entry, because emplace ignores a
    // duplicate key.
    static const std::map<std::string, fs::path> tablicy = [] {
        std::map<std::string, fs::path> najdeno;
        for (const char* papka : {"data", "settings"})
            for (const fs::directory_entry& fajl :
                 fs::directory_iterator(fs::path(KORVEL_KIT_SOURCE) / papka))
                if (fajl.path().extension() == ".tsv")
                    najdeno.emplace(strochnye(fajl.path().stem().string()), fajl.path());
        return najdeno;
    }();
    return tablicy;
}

}  // namespace

std::string poljaKomplekta(const std::string& imjaTablicy)
{
    // stem drops one extension before lower-casing, so "Osnova.dbf", "osnova" and "OSNOVA.DBF" all
    // find osnova.tsv.
    const auto najdeno = tablicyKomplekta().find(strochnye(fs::path(imjaTablicy).stem().string()));
    if (najdeno == tablicyKomplekta().end())
        throw std::runtime_error("fixture: the kit has no table " + imjaTablicy);
    std::ifstream tekst(najdeno->second);
    std::string polja;
    // Only the first line is the field list; an empty or unreadable text gives an empty string
    // rather than an error.
    std::getline(tekst, polja);
    // getline keeps the carriage return of a CRLF line end, so it is stripped here.
    if (!polja.empty() && polja.back() == '\r')
        polja.pop_back();
    return polja;
}

// Read during static initialisation; a table missing from the kit throws before main starts, which
// terminates the test program.
const std::string kOsnova = poljaKomplekta("Osnova"), kOtdel = poljaKomplekta("otdel"),
                  kDolzh = poljaKomplekta("dolzh"), kSemja = poljaKomplekta("semja"),
                  kTrud = poljaKomplekta("trud"), kPassport = poljaKomplekta("passport"),
                  kObraz = poljaKomplekta("obraz"), kVoen = poljaKomplekta("Voen"),
                  kDopoln = poljaKomplekta("dopoln"), kTipDok = poljaKomplekta("TipDok"),
                  kStolb = poljaKomplekta("Stolb"), kKonstanty = poljaKomplekta("Konstanty"),
                  kPechat = poljaKomplekta("Pechat");

// 58 bytes in all: the 14-byte file header and the 40-byte info header put the pixel data at
// offset 54, followed by one 24-bit pixel padded to a 4-byte row.
std::string kartinkaBmp()
{
    std::string b = "BM";
    // Appends v little-endian in that many bytes: chislo(58, 4) adds 0x3A, 0, 0, 0.
    auto chislo = [&b](uint32_t v, int bajtov) {
        for (int i = 0; i < bajtov; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    chislo(58, 4);  // file size
    chislo(0, 4);
    chislo(54, 4);  // pixel data offset
    chislo(40, 4);  // info header size
    chislo(1, 4);   // width
    chislo(1, 4);   // height
    chislo(1, 2);   // planes
    chislo(24, 2);  // bits per pixel
    chislo(0, 4);   // no compression
    chislo(4, 4);   // image size
    // Horizontal and vertical resolution, then two palette colour counts left at zero.
    chislo(2835, 4);
    chislo(2835, 4);
    chislo(0, 4);
    chislo(0, 4);
    b += std::string("\x80\x80\x80\x00", 4);
    return b;
}

std::string bajty(const std::string& put)
{
    // A missing file and an empty file both give "", so a test cannot tell them apart.
    return os::fileExists(put) ? os::readWholeFile(put) : std::string();
}

void zapisatBajty(const std::string& put, const std::string& soderzhimoe)
{
    os::writeFileAtomically(put, soderzhimoe);
}

Ustanovka::Ustanovka()
{
    // Bazy/ has to exist before any table is written into it.
    fs::create_directory(papka_ / "Bazy");
    // Each kit text becomes an empty table of the same stem, keeping the kit's case: Osnova.tsv
    // gives Bazy/Osnova.dbf.
    for (const fs::directory_entry& fajl :
         fs::directory_iterator(fs::path(KORVEL_KIT_SOURCE) / "data"))
        if (fajl.path().extension() == ".tsv")
            dannye(fajl.path().stem().string() + ".dbf", {});
    stolb({{{"NOM", "1"},
            {"STOLB_GRID", "Ф.И.О."},
            {"SHIRINA", "30"},
            {"POLE_BAZY", "FIO"},
            {"NOMER_BAZY", "1"},
            {"POKAZ", "1"}}});
    std::vector<Zapis> konstanty;
    // N is the vector's size before the push plus one, so DIREKTOR gets 1 and OKPO gets 7.
    for (const char* imja : {"DIREKTOR", "GL_BUH", "KADROVIK", "ORG", "ORG_ADRES", "INN", "OKPO"})
        konstanty.push_back({{"N", std::to_string(konstanty.size() + 1)}, {"PEREMEN", imja}});
    nastrojka("Konstanty", konstanty);
    nastrojka("Pechat", {{{"NOM", "1"}, {"SHABLON", "Личная карточка"}},
                         {{"NOM", "2"}, {"SHABLON", "Справка"}},
                         {{"NOM", "3"}, {"SHABLON", "Договор"}}});
    zapisatBajty(papka_ / "nonFoto.bmp", kartinkaBmp());
    konfigNastroek();
}

void Ustanovka::konfig(const std::vector<std::string>& stroki, const std::string& konecStroki)
{
    std::string tekst;
    for (const std::string& stroka : stroki)
        tekst += stroka + konecStroki;
    zapisatBajty(papka_ / "config.ini", tekst);
}

void Ustanovka::konfigNastroek(const std::string& interfejs, const std::string& vid)
{
    // [PUT] names the main table's file, not the folder holding it.
    konfig({"[PUT]", bazy("Osnova.dbf"), "[DOK]", papka_ / "Shablony/", "[VYVOD]",
            papka_ / "Vyhod/", "[INTERFACE]", interfejs, "[VID]", vid});
}

void Ustanovka::dannye(const std::string& imjaFajla, const std::vector<Zapis>& zapisi)
{
    // The one file name both places the table in Bazy/ and picks the kit's fields, since
    // poljaKomplekta drops the extension.
    writeTableByName(bazy(imjaFajla), poljaKomplekta(imjaFajla), zapisi);
}

void Ustanovka::nastrojka(const std::string& imja, const std::vector<Zapis>& zapisi)
{
    // Settings tables go in the program folder itself, not in Bazy/.
    writeTableByName(papka_ / imja, poljaKomplekta(imja), zapisi);
}

Zapis stolbecSpiska(const std::string& pole, const std::string& nomerBazy,
                    const std::string& shirina, const std::string& zagolovok)
{
    // An empty caption falls back to the field name: stolbecSpiska("FIO", "1") gives STOLB_GRID
    // "FIO" and width "10".
    return {{"STOLB_GRID", zagolovok.empty() ? pole : zagolovok},
            {"SHIRINA", shirina},
            {"POLE_BAZY", pole},
            {"NOMER_BAZY", nomerBazy},
            {"POKAZ", "1"}};
}

}  // namespace fixture

// The desktop's font library keeps a few allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    // Each line of the returned text is one suppression; this one matches leaks whose allocation
    // stack passes through libfontconfig.
    return "leak:libfontconfig\n";
}
