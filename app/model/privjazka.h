#pragma once
// Fields of records shown in a window's controls and saved back by one rule. A window that does
// so keeps one list of bindings {control, record, field, kind}; the same list drives the show,
// the save and the comparison with the stored value, so that the three can never disagree. What
// a window does otherwise (a list bound by key, a value that depends on another control) it
// writes out beside the list.
#include "app/model/tablica.h"
#include "platform/vcl/vcl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// How a control's state stands for its field's text.
enum class VidPolja {
    Tekst,   // a text box, or the text of a combo box: the text as it stands
    Data,    // a date picker: the date as dd.MM.yyyy; an empty stored date shows 01.01.1900
    Indeks,  // a list's or a radio group's item index as decimal text, "-1" for none
    Flag,    // a check box: "1" ticked, "0" not; only "1" shows it ticked
};

// The field of a binding: which of the window's records (numbered by the window), the field's
// name, and how its text maps to the control.
struct PoleZapisi {
    int zapis = 0;
    std::string imja;
    VidPolja vid = VidPolja::Tekst;
    // Indeks: the item an empty stored text selects (-1: none), and the number of items.
    int indeksPustogo = -1;
    int punktov = 0;
};

// What a stored text shows as, in the text form of its kind (a date as dd.MM.yyyy, an index as
// decimal text). An index of "-1" is the one the save writes for no item chosen and shows as
// none. A text that the kind cannot show (a date that is not a date, an index that is not an
// item) shows the kind's blank (01.01.1900, no item) and is marked unreadable.
struct Pokazannoe {
    std::string tekst;
    bool chitaemo = true;
};
Pokazannoe kakPokazyvaetsja(const PoleZapisi& pole, const std::string& hranimoe);

// A control's value as its field receives it.
struct ZnachenieKontrola {
    PoleZapisi pole;
    std::string tekst;
};

// One record of a table, where the values of a window's record go; nomer 0: no record (reads
// as empty; a write into it raises the range error).
struct MestoZapisi {
    Tablica* tablica = nullptr;
    int32_t nomer = 0;
};
using ZapisiOkna = std::function<MestoZapisi(int zapis)>;

// The text as field k of the table stores it and reads it back: cut to the field's length in
// bytes (as Windows-1251), then trimmed.
std::string kakHranitsja(const Tablica& tablica, int k, const std::string& tekst);

// Whether the value equals what the record holds in the value's field: the same text as the
// field would store it, or the value the stored text shows as (an empty stored date equals
// 01.01.1900; an empty index the item it selects; an unreadable text the blank it shows as).
// A missing record reads as empty texts.
bool ravnoHranimomu(const ZnachenieKontrola& znachenie, const Tablica& tablica, int32_t nomer);

// The text a save writes for the value where the field holds the stored text: the value, or the
// stored text itself when that could not be shown and the control still shows the blank.
std::string tekstDljaZapisi(const ZnachenieKontrola& znachenie, const std::string& hranimoe);

// Writes the value into the record's field. An unreadable stored text whose control still
// shows the blank it was shown as is kept: the save never replaces data it could not show.
// Raises os::RangeError for a record outside the table; a field the table lacks is left alone.
void zapisatZnachenie(const ZnachenieKontrola& znachenie, Tablica& tablica, int32_t nomer);
void zapisatZnachenija(const std::vector<ZnachenieKontrola>& znachenija, int zapis,
                       const MestoZapisi& mesto);

// The text of a value of one record's field among the values; empty when there is none.
std::string znachenieIz(const std::vector<ZnachenieKontrola>& znachenija, int zapis,
                        const std::string& imja);

// A control of one of the kinds the bindings know.
using KontrolPolja = std::variant<TEdit*, TComboBox*, TDateTimePicker*, TCheckBox*, TRadioGroup*>;

struct Privjazka {
    KontrolPolja kontrol;
    PoleZapisi pole;
};

// The bindings of a text box or free-typing combo box, a date picker, a check box, and a list or
// radio group whose items are fixed (their count is taken from the control).
Privjazka tekst(KontrolPolja kontrol, int zapis, const std::string& imja);
Privjazka data(TDateTimePicker* kontrol, int zapis, const std::string& imja);
Privjazka flag(TCheckBox* kontrol, int zapis, const std::string& imja);
Privjazka indeks(TComboBox* kontrol, int zapis, const std::string& imja, int indeksPustogo);
Privjazka indeks(TRadioGroup* kontrol, int zapis, const std::string& imja, int indeksPustogo);

// Shows each binding's stored text in its control. Returns a message for each text that could
// not be shown, naming the table's file, the record, the field and the text.
std::vector<std::string> pokazat(const std::vector<Privjazka>& privjazki, const ZapisiOkna& zapisi);

// The controls' values, in the list's order.
std::vector<ZnachenieKontrola> znachenija(const std::vector<Privjazka>& privjazki);

}  // namespace app
