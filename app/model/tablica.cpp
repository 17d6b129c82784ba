#include "app/model/tablica.h"

#include "app/model/indeks_kodov.h"
#include "tables/record_bytes.h"

#include "platform/os/errors.h"
#include "platform/os/files.h"

#include <algorithm>
#include <atomic>

namespace app {

namespace {

// One counter for every table of the run, so that a value is never given twice.
std::atomic<uint64_t> poslednijSchetchik{0};

// The table's name in messages: its file, or a plain word for a table never loaded.
std::string imjaVSoobshchenii(const std::string& fajl)
{
    return fajl.empty() ? std::string("таблица не загружена") : fajl;
}

}  // namespace

void Tablica::otmetitIzmenenie()
{
    schetchik_ = ++poslednijSchetchik;
}

void Tablica::izmenenie(const std::function<void(tables::TBaza&, std::string&)>& izmenit)
{
    // A change of any kind is put back whole; its step stays also when it fails part way.
    shagCelikom();
    izmenenieBezShaga(izmenit);
}

void Tablica::izmenenieBezShaga(const std::function<void(tables::TBaza&, std::string&)>& izmenit)
{
    struct Otmetka {
        Tablica& t;
        ~Otmetka() { t.otmetitIzmenenie(); }
    } otmetka{*this};
    try {
        izmenit(baza_, dannye_);
    } catch (const os::RangeError& oshibka) {
        // The engine names the record or field; the message names the table too.
        throw os::RangeError(imjaVSoobshchenii(fajl_) + ": " + oshibka.what());
    }
}

void Tablica::dobavlenieZapisi()
{
    const bool indeksyByli = indeksyTekushchie();
    // The new record replaces the area's end after its whole records (the end byte, or an
    // incomplete record made in memory).
    const size_t celyh = baza_.dlinaZapisi > 0 ? tables::detail::kolZapisejVOblasti(baza_, dannye_)
                                                     * size_t(baza_.dlinaZapisi)
                                               : dannye_.size();
    const size_t mesto = std::min(celyh, dannye_.size());
    const size_t shagov = shagNazad(Shag::Vid::Hvost, mesto, dannye_.size() - mesto);
    try {
        izmenenieBezShaga([](tables::TBaza& baza, std::string& dannye) {
            tables::dobavlenieZapisi(baza, dannye);
        });
    } catch (...) {
        otkazShaga(shagov);
        throw;
    }
    // The new record is blank, so no index holds it; a cut incomplete record was in none.
    if (indeksyByli)
        indeksy_.schetchik = schetchik_;
}

void Tablica::izmeneniePolja(int32_t N, int32_t k, const std::string& znachenie)
{
    // The indexes of that field, built before the change, take it over after it.
    std::vector<IndeksKodov*> poPolju;
    const bool indeksyByli = indeksyTekushchie();
    const bool vTablice = N >= 1 && k >= 1 && k <= tables::kolichestvoPolej(baza_)
                          && size_t(N) <= tables::detail::kolZapisejVOblasti(baza_, dannye_);
    if (indeksyByli && vTablice)
        for (const auto& [imja, indeks] : indeksy_.poPoljam)
            if (indeks->pole() == k)
                poPolju.push_back(indeks.get());
    auto tekstPolja = [&] {
        return std::string(
            tables::detail::obrezka(tables::detail::bajtyPolja(baza_, dannye_, N, k)));
    };
    const std::string staroe = poPolju.empty() ? std::string() : tekstPolja();
    // The field's stored bytes are overwritten in place; a field outside raises and changes
    // nothing.
    size_t shagov = chisloShagov();
    const std::string_view pole =
        vTablice ? tables::detail::bajtyPolja(baza_, dannye_, N, k) : std::string_view();
    if (!pole.empty())
        shagov = shagNazad(Shag::Vid::Bajty, size_t(pole.data() - dannye_.data()), pole.size());
    try {
        izmenenieBezShaga([&](tables::TBaza& baza, std::string& dannye) {
            tables::izmeneniePolja(baza, N, k, znachenie, dannye);
        });
    } catch (...) {
        otkazShaga(shagov);
        throw;
    }
    if (!indeksyByli)
        return;
    const std::string novoe = poPolju.empty() ? std::string() : tekstPolja();
    for (IndeksKodov* indeks : poPolju)
        indeks->zamena(N, staroe, novoe);
    indeksy_.schetchik = schetchik_;
}

const IndeksKodov& Tablica::indeksPolja(const std::string& imjaPolja) const
{
    if (!indeksyTekushchie()) {
        indeksy_.poPoljam.clear();
        indeksy_.schetchik = schetchik_;
    }
    for (const auto& [imja, indeks] : indeksy_.poPoljam)
        if (imja == imjaPolja)
            return *indeks;
    auto indeks = std::make_shared<IndeksKodov>(*this, imjaPolja);
    indeksy_.poPoljam.emplace_back(imjaPolja, indeks);
    return *indeks;
}

void Tablica::izmeneniePolja(int32_t N, const std::string& imjaPolja, const std::string& znachenie)
{
    const int k = tables::nomerPolja(baza_, imjaPolja);
    if (k < 1)
        throw os::RangeError(imjaVSoobshchenii(fajl_) + ": поля " + imjaPolja + " нет в таблице");
    izmeneniePolja(N, k, znachenie);
}

void Tablica::udalenieZapisi(int32_t N)
{
    // The record's bytes leave the area; a record outside raises and changes nothing.
    size_t shagov = chisloShagov();
    const size_t dlina = size_t(std::max(baza_.dlinaZapisi, 0));
    if (N >= 1 && size_t(N) <= tables::detail::kolZapisejVOblasti(baza_, dannye_))
        shagov = shagNazad(Shag::Vid::Vstavka, size_t(N - 1) * dlina, dlina);
    try {
        izmenenieBezShaga([N](tables::TBaza& baza, std::string& dannye) {
            tables::udalenieZapisi(baza, dannye, N);
        });
    } catch (...) {
        otkazShaga(shagov);
        throw;
    }
}

void zagruzkaTablicy(Tablica& tablica, const std::string& imjaFajla)
{
    // The table read before is put back whole by a mark held over this reading.
    tablica.shagCelikom(std::move(tablica.dannye_));
    tablica.dannye_.clear();
    tablica.zagruzhena_ = false;
    tablica.fajlKakProchitan_.reset();
    tablica.fajl_ = os::resolveFileName(imjaFajla);
    tablica.otmetitIzmenenie();
    os::FileIdentity prochitan;
    tables::chtenieBazy(tablica.fajl_, tablica.baza_, tablica.dannye_, &prochitan);
    tablica.otmetitIzmenenie();
    tablica.fajlKakProchitan_ = prochitan;
    tablica.zagruzhena_ = true;
}

bool vzjatieProchitannoj(Tablica& tablica, Tablica&& prochitannaja, const std::string& imjaFajla)
{
    if (!prochitannaja.zagruzhena_ || !prochitannaja.fajlKakProchitan_
        || os::resolveFileName(imjaFajla) != prochitannaja.fajl_)
        return false;
    const std::optional<os::FileIdentity> seichas = os::identityOf(prochitannaja.fajl_);
    if (!seichas || !os::sameState(*seichas, *prochitannaja.fajlKakProchitan_))
        return false;
    // The indexes go with the table they were built over; a move alone would drop them.
    std::vector<std::pair<std::string, std::shared_ptr<IndeksKodov>>> indeksy;
    if (prochitannaja.indeksyTekushchie())
        indeksy = std::move(prochitannaja.indeksy_.poPoljam);
    tablica = std::move(prochitannaja);
    tablica.otmetitIzmenenie();
    for (auto& [imja, indeks] : indeksy)
        indeks->perenos(tablica);
    tablica.indeksy_.poPoljam = std::move(indeksy);
    tablica.indeksy_.schetchik = tablica.schetchik_;
    return true;
}

Tablica prochitannajaTablica(const std::string& imjaFajla)
{
    Tablica novaja;
    zagruzkaTablicy(novaja, imjaFajla);
    return novaja;
}

std::vector<std::string> zapisTablic(const std::vector<const Tablica*>& tablicy)
{
    return zapisTablic(tablicy, {});
}

std::vector<std::string> zapisTablic(const std::vector<const Tablica*>& tablicy,
                                     const std::vector<FajlNabora>& fajly)
{
    const std::string kNiOdna = "\nНи одна таблица не записана: все файлы остались без изменений.";
    std::vector<std::string> propushcheny;
    std::vector<const Tablica*> pishutsja;
    os::ReplacementSet nabor;
    for (const Tablica* t : tablicy) {
        if (!t->zagruzhena()) {
            propushcheny.push_back(imjaVSoobshchenii(t->fajl()));
            continue;
        }
        try {
            // The record area goes to the file from where it lies, behind its new header.
            const std::string zagolovok = tables::zagolovokBazy(t->baza(), t->kolZapisej());
            const std::string_view chasti[] = {zagolovok, t->dannye()};
            nabor.add(os::PreparedReplacement(t->fajl(), chasti), t->fajlKakProchitan_);
            pishutsja.push_back(t);
        } catch (const os::Error& oshibka) {
            // The temporary files written so far go with the set; no file has been replaced.
            throw os::IoError(oshibka.what() + kNiOdna);
        }
    }
    for (const FajlNabora& f : fajly) {
        try {
            nabor.add(os::PreparedReplacement(f.put, f.bajty));
        } catch (const os::Error& oshibka) {
            throw os::IoError(oshibka.what() + kNiOdna);
        }
    }
    try {
        nabor.commit();
    } catch (const os::PartialReplacementError& oshibka) {
        // Renames seldom fail once every file is written, but the files before it are new.
        const size_t i = oshibka.renamed();
        std::string tekst = oshibka.what();
        tekst += i == 0 ? "\nНи одна таблица не записана." : "\nЗаписаны:";
        for (size_t j = 0; j < i; ++j)
            tekst += "\n" + nabor[j].target();
        tekst += "\nНе записаны:";
        for (size_t j = i; j < nabor.size(); ++j)
            tekst += "\n" + nabor[j].target();
        // The tables come first in the set, the other files after them.
        for (size_t j = 0; j < i && j < pishutsja.size(); ++j)
            pishutsja[j]->fajlKakProchitan_ = nabor[j].identity();
        throw os::IoError(tekst);
    } catch (const os::Error& oshibka) {
        throw os::IoError(oshibka.what() + kNiOdna);
    }
    for (size_t i = 0; i < pishutsja.size(); ++i)
        pishutsja[i]->fajlKakProchitan_ = nabor[i].identity();
    return propushcheny;
}

std::string prichinaNeZapisyvat(const std::vector<TrebovanieZapisi>& nabor)
{
    // Every table not loaded is named: a start-up stopped by one damaged file leaves the later
    // ones unloaded too, and the damaged one need not come first in the set.
    std::vector<std::string> nezagruzheny;
    for (const TrebovanieZapisi& t : nabor)
        if (!t.tablica->zagruzhena())
            nezagruzheny.push_back(imjaVSoobshchenii(t.tablica->fajl()));
    if (!nezagruzheny.empty()) {
        std::string tekst =
            nezagruzheny.size() == 1 ? "Не загружена таблица" : "Не загружены таблицы";
        tekst += " (файл поврежден, отсутствует или не прочитан):";
        for (const std::string& fajl : nezagruzheny)
            tekst += "\n" + fajl;
        return tekst;
    }
    for (const TrebovanieZapisi& t : nabor)
        for (const std::string& imja : t.polja)
            if (pole(*t.tablica, imja) < 1)
                return "В таблице " + t.tablica->fajl() + " нет поля " + imja + ".";
    return std::string();
}

std::string tekstNezapisannyh(const std::vector<std::string>& fajly)
{
    std::string tekst = "Таблица не была загружена, поэтому файл оставлен без изменений:";
    for (const std::string& fajl : fajly)
        tekst += "\n" + fajl;
    return tekst;
}

int pole(const Tablica& tablica, const std::string& imja)
{
    return tables::nomerPolja(tablica.baza(), imja);
}

std::string znachenie(const Tablica& tablica, int32_t N, const std::string& imjaPolja)
{
    int k = pole(tablica, imjaPolja);
    if (k < 1)
        return std::string();
    return tables::znacheniePolja(tablica.baza(), tablica.dannye(), N, k);
}

}  // namespace app
