#pragma once
// The employee card's rules over the shared tables, apart from the window: which records the card
// shows, the save with its history rule, and the cancel of a new employee's card. The card takes
// its employee's code when it is loaded and every rule here acts on that employee only.
#include "app/model/otkat.h"
#include "app/model/otkaz.h"
#include "app/model/privjazka.h"
#include "app/model/sostojanie.h"
#include "platform/os/dates.h"
#include "platform/os/errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A save or a cancel that cannot act on the card's employee; nothing has been changed. The
// message says why.
class OtkazKarty : public Otkaz {
public:
    using Otkaz::Otkaz;
};

// The card's records, as its bindings number them.
enum ZapisKarty : int { kZapOsnova = 1, kZapPassport, kZapTrud, kZapVoen, kZapDopoln };

// The records of the employee with that code: the first main, passport, military and
// additional-fields record and the last history record; 0 where there is none.
struct ZapisiSotrudnika {
    int32_t osnova = 0;
    int32_t passport = 0;
    int32_t trud = 0;
    int32_t voen = 0;
    int32_t dopoln = 0;
};
ZapisiSotrudnika zapisiSotrudnika(const Sostojanie& s, int32_t kod);

// The employee's current history record as it stands: its number and its bytes. An order saved
// in another window appends a record after it or rewrites it, and either shows here.
struct SnimokIstorii {
    int32_t zapis = 0;
    std::string bajty;
    bool operator==(const SnimokIstorii&) const = default;
};
SnimokIstorii snimokIstorii(const Sostojanie& s, int32_t kod);

// The first record of a reference book (otdel, dolzh) whose NOM equals the number as an integer;
// 0 when there is none or the number is not an integer.
int32_t zapisSpravochnika(const Tablica& kniga, const std::string& nom);

// Where the card's record of that kind stands (its table and record number).
MestoZapisi mestoZapisi(Sostojanie& s, const ZapisiSotrudnika& z, int zapis);

// What the save takes from the card.
struct DannyeKarty {
    int32_t kod = 0;
    bool novyj = false;  // new-employee mode
    // The values of the fields shown and saved by one rule (main, passport, history and military
    // records).
    std::vector<ZnachenieKontrola> polja;
    // The key (NOM) of the chosen department and, in list mode, of the chosen position; empty
    // when no item is chosen (the stored one was deleted from its book, or none was stored). No
    // position in picker mode: the picker has stored it and the save leaves it alone.
    std::string otdel;
    std::optional<std::string> dolzh;
    bool zhenskij = false;
    std::optional<os::Date> viza;  // the visa's end date when the visa box is ticked
    std::string foto;
    // The dismissed state as the card shows it, its date and reason, and whether the dismissal
    // button changed it since the card was loaded.
    bool uvolen = false;
    os::Date dataUvolnenija;
    std::string prichina;
    bool uvolnenieIzmeneno = false;
    os::Date dataIzmenenija;  // the change date of a new history record
    // The additional fields' values, field 1 first.
    std::vector<std::string> dopoln;
    // The history the card's job data were shown from; the save refuses when it has changed
    // since (the card would otherwise write its stale job data over another window's order).
    std::optional<SnimokIstorii> istorija;
};

// The save of the card into the tables in memory. The tables are checked first
// (proverkaTablicKarty); everything it needs (the employee's records,
// the chosen department's and position's records, the history record's number) is found before
// any table is changed; when the employee or a chosen reference record is gone, or the
// employee's history is no longer the one the card was shown from, it raises OtkazKarty and
// changes nothing. Returns true when a history record was written.
bool sohranenieKarty(Sostojanie& s, const DannyeKarty& d);

// Whether the card's job data differ from the employee's current history record, field by
// field as the history table would store them.
bool kadrovyeDannyeIzmeneny(const Sostojanie& s, const DannyeKarty& d);

// The tables the save writes, in order: main, family, passport, education, history, military,
// additional fields.
std::vector<const Tablica*> tablicyKarty(const Sostojanie& s);

// What the save may change, taken before it changes anything: the seven tables and the current
// employee's record numbers, put back unless the save confirms them (otkat.h).
Otkat otkatKarty(Sostojanie& s);

// Raises OtkazKarty, naming the file and the field, when a table of the card's set is not loaded
// or lacks KOD, by which the card finds and writes each of its records: the save then changes
// and writes nothing.
void proverkaTablicKarty(const Sostojanie& s);

// The cancel of a new employee's card: removes the employee's main, passport and history records
// and the family and education records of its code (the additional-fields record stays). Raises
// OtkazKarty when the main table holds no such employee.
void otmenaNovogoSotrudnika(Sostojanie& s, int32_t kod);

}  // namespace app
