/*
 * Converts stored field texts to and from the text form each kind of control shows, and moves
 * values between controls and records. kakPokazyvaetsja is the single reading rule: pokazat uses
 * it to fill controls, ravnoHranimomu to compare, and tekstDljaZapisi to decide whether a save may
 * overwrite a text it could not show. znachenija reads the controls through Chtenie into values,
 * which zapisatZnachenija then writes, by record number, into the places ZapisiOkna gives. Pokaz
 * and Chtenie are std::visit visitors over the control variant, with one overload per control
 * type.
 */
#include "app/model/privjazka.h"

#include "platform/os/codepage.h"
#include "platform/os/dates.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"

namespace app {

namespace {

const char* const kPustajaData = "01.01.1900";

}  // namespace

// Only Data and Indeks can come out unreadable, and an empty text is readable for every kind.
// Example for an Indeks with three items and indeksPustogo 0: "" gives "0", "2" gives "2" and "-1"
// gives "-1", while "3" or "x" gives "-1" marked unreadable. A Flag is always readable: any text
// but "1" shows as "0".
Pokazannoe kakPokazyvaetsja(const PoleZapisi& pole, const std::string& hranimoe)
{
    switch (pole.vid) {
    case VidPolja::Tekst:
        return {hranimoe, true};
    case VidPolja::Data: {
        if (hranimoe.empty())
            return {kPustajaData, true};
        if (std::optional<os::Date> d = os::tryParseShortDate(hranimoe))
            return {os::formatShortDate(*d), true};
        return {kPustajaData, false};
    }
    case VidPolja::Indeks: {
        if (hranimoe.empty())
            return {std::to_string(pole.indeksPustogo), true};
        std::optional<int32_t> i = os::tryParseInteger(hranimoe);
        if (i && *i >= -1 && *i < pole.punktov)
            return {std::to_string(*i), true};
        return {"-1", false};
    }
    case VidPolja::Flag:
        return {hranimoe == "1" ? "1" : "0", true};
    }
    return {hranimoe, true};
}

// The cut is made on the Windows-1251 bytes because the field length counts bytes. With a length
// of 5, "Иванов" is 6 bytes and comes back as "Ивано". A k outside 1..kMaksPolej skips the cut and
// only trims.
std::string kakHranitsja(const Tablica& tablica, int k, const std::string& tekst)
{
    std::string bajty = os::utf8ToCp1251(tekst);
    if (k >= 1 && k <= tables::kMaksPolej && bajty.size() > tablica.baza().dlinaPolja[k])
        bajty.resize(tablica.baza().dlinaPolja[k]);
    return os::cp1251ToUtf8(tables::detail::obrezka(bajty));
}

bool ravnoHranimomu(const ZnachenieKontrola& znachenie, const Tablica& tablica, int32_t nomer)
{
    const int k = pole(tablica, znachenie.pole.imja);
    // A field the table lacks (k < 1) compares against an empty stored text.
    const std::string hranimoe =
        k < 1 ? std::string() : tables::znacheniePolja(tablica.baza(), tablica.dannye(), nomer, k);
    return kakHranitsja(tablica, k, znachenie.tekst) == hranimoe
           || znachenie.tekst == kakPokazyvaetsja(znachenie.pole, hranimoe).tekst;
}

std::string tekstDljaZapisi(const ZnachenieKontrola& znachenie, const std::string& hranimoe)
{
    const Pokazannoe bylo = kakPokazyvaetsja(znachenie.pole, hranimoe);
    // Example: a stored date "abc" shows as 01.01.1900 and is marked unreadable. If the picker
    // still reads 01.01.1900, the save writes "abc" back; any other date replaces it.
    return !bylo.chitaemo && znachenie.tekst == bylo.tekst ? hranimoe : znachenie.tekst;
}

void zapisatZnachenie(const ZnachenieKontrola& znachenie, Tablica& tablica, int32_t nomer)
{
    const int k = pole(tablica, znachenie.pole.imja);
    if (k < 1)
        return;
    // The stored text is read before the write because tekstDljaZapisi needs it to keep an
    // unreadable value.
    const std::string hranimoe = tables::znacheniePolja(tablica.baza(), tablica.dannye(), nomer, k);
    tablica.izmeneniePolja(nomer, k, tekstDljaZapisi(znachenie, hranimoe));
}

void zapisatZnachenija(const std::vector<ZnachenieKontrola>& znachenija, int zapis,
                       const MestoZapisi& mesto)
{
    for (const ZnachenieKontrola& z : znachenija)
        if (z.pole.zapis == zapis)
            zapisatZnachenie(z, *mesto.tablica, mesto.nomer);
}

std::string znachenieIz(const std::vector<ZnachenieKontrola>& znachenija, int zapis,
                        const std::string& imja)
{
    for (const ZnachenieKontrola& z : znachenija)
        if (z.pole.zapis == zapis && z.pole.imja == imja)
            return z.tekst;
    return std::string();
}

Privjazka tekst(KontrolPolja kontrol, int zapis, const std::string& imja)
{
    return {kontrol, {zapis, imja, VidPolja::Tekst}};
}

Privjazka data(TDateTimePicker* kontrol, int zapis, const std::string& imja)
{
    return {kontrol, {zapis, imja, VidPolja::Data}};
}

Privjazka flag(TCheckBox* kontrol, int zapis, const std::string& imja)
{
    return {kontrol, {zapis, imja, VidPolja::Flag}};
}

Privjazka indeks(TComboBox* kontrol, int zapis, const std::string& imja, int indeksPustogo)
{
    // punktov is the item count at binding time; items added to the control later fall outside the
    // readable range.
    return {kontrol, {zapis, imja, VidPolja::Indeks, indeksPustogo, kontrol->Items().Count()}};
}

Privjazka indeks(TRadioGroup* kontrol, int zapis, const std::string& imja, int indeksPustogo)
{
    return {kontrol, {zapis, imja, VidPolja::Indeks, indeksPustogo, kontrol->Items().Count()}};
}

namespace {

// Puts the text of the kind into the control.
struct Pokaz {
    const std::string& tekst;
    void operator()(TEdit* e) const { e->setText(tekst); }
    void operator()(TComboBox* c) const
    {
        // A drop-down combo takes free text; any other style gets the decimal item index that
        // kakPokazyvaetsja gave.
        if (c->Style() == csDropDown)
            c->setText(tekst);
        else
            c->setItemIndex(std::stoi(tekst));
    }
    void operator()(TDateTimePicker* d) const { d->setDate(os::parseShortDate(tekst)); }
    void operator()(TCheckBox* c) const { c->setChecked(tekst == "1"); }
    void operator()(TRadioGroup* r) const { r->setItemIndex(std::stoi(tekst)); }
};

// The control's state as the text of its kind.
struct Chtenie {
    VidPolja vid;
    std::string operator()(TEdit* e) const { return e->Text(); }
    std::string operator()(TComboBox* c) const
    {
        return vid == VidPolja::Indeks ? std::to_string(c->ItemIndex()) : c->Text();
    }
    std::string operator()(TDateTimePicker* d) const { return os::formatShortDate(d->Date()); }
    std::string operator()(TCheckBox* c) const { return c->Checked() ? "1" : "0"; }
    std::string operator()(TRadioGroup* r) const { return std::to_string(r->ItemIndex()); }
};

const char* opisanieVida(VidPolja vid)
{
    return vid == VidPolja::Data ? "не является датой" : "не является номером пункта списка";
}

}  // namespace

std::vector<std::string> pokazat(const std::vector<Privjazka>& privjazki, const ZapisiOkna& zapisi)
{
    std::vector<std::string> oshibki;
    for (const Privjazka& p : privjazki) {
        const MestoZapisi m = zapisi(p.pole.zapis);
        const std::string hranimoe = m.tablica ? znachenie(*m.tablica, m.nomer, p.pole.imja) : "";
        const Pokazannoe pokazannoe = kakPokazyvaetsja(p.pole, hranimoe);
        std::visit(Pokaz{pokazannoe.tekst}, p.kontrol);
        // An empty stored text is always readable, so this branch is reached only when a table is
        // present, and the message can take its file name.
        if (!pokazannoe.chitaemo)
            oshibki.push_back("Поле " + p.pole.imja + " записи " + std::to_string(m.nomer) + " ("
                              + m.tablica->fajl() + "): «" + hranimoe + "» "
                              + opisanieVida(p.pole.vid) + ", показано «"
                              + (p.pole.vid == VidPolja::Data ? pokazannoe.tekst : "не выбрано")
                              + "»");
    }
    return oshibki;
}

std::vector<ZnachenieKontrola> znachenija(const std::vector<Privjazka>& privjazki)
{
    std::vector<ZnachenieKontrola> z;
    z.reserve(privjazki.size());
    for (const Privjazka& p : privjazki)
        z.push_back({p.pole, std::visit(Chtenie{p.pole.vid}, p.kontrol)});
    return z;
}

}  // namespace app
