#pragma once
// The state that all of Korvel's windows share: the tables held in memory, the configuration, the
// list columns, the code list and the current employee. One object, owned by the program and
// handed to every window, so that a test builds a fresh one in a scratch program folder.
#include "app/model/config.h"
#include "app/model/tablica.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
namespace office {
class DocumentViewer;
}

namespace app {

class Predchtenie;

// One list column, from one record of Stolb.
struct Stolbec_otobrazhenija {
    std::string stolbGrid;     // caption (STOLB_GRID)
    int shirinaStolbca = 0;    // width in units of 3 pixels (SHIRINA)
    std::string poleBazy;      // field shown (POLE_BAZY)
    std::string nomerBazy;     // table number "1".."6" (NOMER_BAZY)
    std::string pokazStolbca;  // "1" shown (POKAZ)
};

struct Sostojanie {
    // The program folder (with its trailing "/"): config.ini, Stolb, Konstanty, Pechat,
    // nonFoto.bmp. The program sets it to its own folder; tests to a scratch folder.
    std::string papkaProgrammy;

    // The configuration as config.ini gave it at the start-up (the settings change it).
    Konfiguracija konfig;
    // How the card picks a position: 1 from the drop-down list (the view line's second flag).
    int rezhimDolzhnostej = 0;

    // Run-time flags.
    bool flagUdalenija = false;        // an employee was deleted during this run
    bool menuShablonovGotovo = false;  // template items of "Документы и отчеты" added
    int tekIdDok = 0;                  // order being edited
    bool rezhimZhurnala = false;       // orders window opened as the journal
    // Printed documents are kept under the employee's name ("Сохранять распечатанные
    // документы?" "ДА", at every start); otherwise each is saved as "temp.doc".
    bool sohranjatDokumenty = true;
    // What shows a saved document to the user; nullptr: the desktop's default application.
    office::DocumentViewer* prosmotrDokumentov = nullptr;

    // The data tables read ahead while the program started (predchtenie.h), which the start-up
    // takes where their files stand as read; null where nothing was read ahead (in the tests).
    Predchtenie* predchtenie = nullptr;

    // Employee and reference tables (data folder).
    Tablica tablOsnova, tablOtdel, tablDolzh, tablSemja, tablTrud, tablPassport, tablObraz,
        tablVoen, tablDopoln, tablTipDok;
    // The order journal and its detail tables (data folder), read when the orders window shows.
    Tablica tablZhurDok, tablPriem, tablUvol, tablOtpusk, tablKomand;
    // Settings tables (program folder).
    Tablica tablStolb, tablKonstanty, tablPechat;

    std::vector<Stolbec_otobrazhenija> stolbcy;
    int chisloDopPolej = 0;

    // The photo file last told as unreadable (zagruzka_foto.h), so that it is told once.
    std::string fotoNeProchitano;

    // The employees the list shows: "-1" for all, otherwise codes each followed by a comma.
    std::string spisokKodov = "-1";

    // The current employee: the record numbers of the selected employee, kept with its code.
    std::optional<int32_t> tekKod;
    int32_t tekZapOsnova = 0;
    int32_t tekZapPassport = 0;
    int32_t tekZapTrud = 0;
    int32_t tekZapDopoln = 0;

    // The four windows, set as each is created, so that a window can reach the others. The
    // program makes the main window at start and each other one at its first use, so that the
    // list shows without building windows a run may never open: a command that shows a window
    // asks for it through karta(), servis() or prikazy(), which make it when it is not made yet;
    // a check whether a window shows something reads the pointer, which stays null until then.
    struct Okna {
        TForm1* Form1 = nullptr;  // main window
        TForm2* Form2 = nullptr;  // employee card
        TForm3* Form3 = nullptr;  // service window
        TForm4* Form4 = nullptr;  // orders window
        // How the program makes each of the three; unset where a test makes its windows itself.
        std::function<void()> sozdanieKarty, sozdanieServisa, sozdaniePrikazov;

        TForm2* karta() { return sdelannoe(Form2, sozdanieKarty); }
        TForm3* servis() { return sdelannoe(Form3, sozdanieServisa); }
        TForm4* prikazy() { return sdelannoe(Form4, sozdaniePrikazov); }

    private:
        template <typename Okno>
        static Okno* sdelannoe(Okno*& okno, const std::function<void()>& sozdanie)
        {
            if (okno == nullptr && sozdanie)
                sozdanie();  // the window's constructor sets its pointer
            return okno;
        }
    } okna;

    // The folder part of the main table's path, with its "/" (empty when no path is set).
    std::string papkaDannyh() const;
    // A file of the program folder, and of the data folder.
    std::string fajlProgrammy(const std::string& imja) const;
    std::string fajlDannyh(const std::string& imja) const;
};

// A window's slot in the state (Sostojanie::okna), held for the window's lifetime: set when the
// window is made, cleared when it is destroyed, so that no window reaches one that is gone. A
// window class holds one as a member initialised after its reference to the state.
template <typename Okno>
class MestoOkna {
public:
    MestoOkna(Okno*& mesto, Okno* okno) : mesto_(mesto), okno_(okno) { mesto_ = okno; }
    ~MestoOkna()
    {
        if (mesto_ == okno_)
            mesto_ = nullptr;
    }
    MestoOkna(const MestoOkna&) = delete;
    MestoOkna& operator=(const MestoOkna&) = delete;

private:
    Okno*& mesto_;
    Okno* okno_;
};

// The codes of a comma-terminated list, in order; text after the last comma is ignored.
std::vector<std::string> kodyDoZapjatyh(const std::string& spisok);

// The list's codes in display order: each code of the list up to its last comma; for "-1" or an
// empty list every non-empty KOD of the main table in table order, or the one code "0" when
// there is none.
std::vector<std::string> kodySpiska(const std::string& spisok, const Tablica& osnova);

// Single look-ups by the integer value of a field, answered as a pass over the records gives them:
// the first (from record 1) or the last (from the last record) whose field, trimmed, contains the
// text and equals it as an integer, as the numeric selection takes them; 0 when there is none. A
// field met on the way that contains the text but is not an integer raises os::ConversionError
// naming table, record and field. A text that is not an integer is answered by the selection
// itself. The answers come from the table's index of the field (Tablica::indeksPolja), built once
// after each change, so the look-ups between two changes do not scan.
int32_t pervajaPoKodu(const Tablica& tablica, const std::string& pole, const std::string& tekst);
int32_t poslednjajaPoKodu(const Tablica& tablica, const std::string& pole,
                          const std::string& tekst);
// Every such record, in table order; any non-integer field containing the text raises.
std::vector<int32_t> zapisiPoKodu(const Tablica& tablica, const std::string& pole,
                                  const std::string& tekst);

// Number of the first record whose KOD equals the code; 0 when none.
int32_t nomerstrokipokodu(const Tablica& tablica, int32_t kod);

// One record per code of the comma-terminated list, in list order: the first record whose KOD
// equals the code, or a blank record; text after the last comma is ignored.
std::string vyborkaPoKodam(const Tablica& tablica, const std::string& spisok);

// The largest integer value of the field over records 1..kolZapisej of the table, an empty value
// counting 0, never below 0. Raises os::ConversionError, naming the table, the record and the
// field, for a value that is not an integer.
int32_t naibolsheeZnachenie(const Tablica& tablica, int nomerPolja, int32_t kolZapisej);

// The most additional fields an installation has (DOPOLN1..DOPOLN99).
inline constexpr int kMaxDopPolej = 99;

// The number of additional fields a Konstanty of that many records holds: the records after the
// seven fixed constants, clamped to 0..kMaxDopPolej.
int chisloDopPolejKonstant(const Tablica& konstanty);

// stolbcy from the records of Stolb. Raises os::ConversionError for a SHIRINA that is not an
// integer in 0..9999.
std::vector<Stolbec_otobrazhenija> stolbcyIzTablicy(const Tablica& stolb);

// The largest value of main-table field k over all records but the last.
int32_t maxPolja(const Sostojanie& s, int k);

// The code for a new employee, worked out before any record is appended: one more than the
// largest KOD of the main table and of the additional-fields and military tables, whose records
// outlive a deleted employee, so that a code is never given twice.
int32_t kodNovogoSotrudnika(const Sostojanie& s);

// Makes the employee with that code current: first main, first passport, last history and first
// additional-fields record (0 where there is none).
void ustanovkaTekushchego(Sostojanie& s, int32_t kod);
// No current employee.
void sbrosTekushchego(Sostojanie& s);
// Before a command acts on the current employee: true when the record numbers still belong to
// its code, after looking the employee up again by code if they moved; false (and no current
// employee) when there is none or the main table no longer has that code.
bool proverkaTekushchego(Sostojanie& s);

}  // namespace app
