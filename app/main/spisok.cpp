#include "app/main/spisok.h"

#include "app/model/indeks_kodov.h"
#include "app/model/spiski_kodov.h"

#include "platform/os/codepage.h"
#include "platform/os/large_pages.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <latch>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

namespace app {

namespace {

// Names of a reference book (departments, positions) by the numbers stored in a column; each
// distinct number is looked up once.
class Spravochnik {
public:
    Spravochnik(const Tablica& tablica, const char* pole, const char* udalen, const char* neUkazan)
        : tablica_(tablica), pole_(app::pole(tablica, pole)), udalen_(udalen), neUkazan_(neUkazan),
          indeks_(tablica.indeksPolja("NOM"))
    {
    }

    const std::string& imja(const std::string& nomer)
    {
        if (nomer.empty())
            return neUkazan_;
        auto [mesto, novoe] = imena_.try_emplace(nomer);
        if (novoe) {
            int32_t zapis = indeks_.pervaja(nomer);
            mesto->second = zapis == 0 ? udalen_
                                       : tables::znacheniePolja(tablica_.baza(), tablica_.dannye(),
                                                                zapis, pole_);
        }
        return mesto->second;
    }

    // The bytes a name is expected to take (two in UTF-8 for each stored byte, as a Cyrillic
    // letter takes), or the texts for a number not given or not found.
    size_t ozhidaemoBajtov() const
    {
        const size_t imja =
            pole_ > 0 ? 2 * size_t(tablica_.baza().dlinaPolja[size_t(pole_)]) : size_t(0);
        return std::max({imja, udalen_.size(), neUkazan_.size()});
    }

private:
    const Tablica& tablica_;
    int pole_;
    std::string udalen_, neUkazan_;
    const IndeksKodov& indeks_;
    std::unordered_map<std::string, std::string> imena_;
};

// Which record of which table a column shows for a code.
enum class Zapis { Vse, Poslednjaja, Pervaja, Nikakaja };

// One shown column's cells: the table, the field and the record a code's cell shows, with the
// reference book that names a stored number.
class ChtenieStolbca {
public:
    ChtenieStolbca(const Sostojanie& s, const Stolbec_otobrazhenija& stolbec)
        : imja_(stolbec.poleBazy), nomer_(stolbec.nomerBazy)
    {
        if (imja_ == "S_TIP_N") {
            tablica_ = &s.tablSemja;  // every family record, whatever the table number
            zapis_ = Zapis::Vse;
        } else if (nomer_ == "4" || nomer_ == "6") {
            tablica_ = nomer_ == "4" ? &s.tablTrud : &s.tablVoen;
            zapis_ = Zapis::Poslednjaja;
        } else if (nomer_ == "1" || nomer_ == "3" || nomer_ == "2" || nomer_ == "5") {
            tablica_ = nomer_ == "2"   ? &s.tablPassport
                       : nomer_ == "5" ? &s.tablDopoln
                                       : &s.tablOsnova;
            zapis_ = Zapis::Pervaja;
        }
        // A table number the list does not know, or a field the table lacks, shows nothing.
        k_ = tablica_ != nullptr ? pole(*tablica_, imja_) : -1;
        static const IndeksKodov kPustoj;
        indeks_ = tablica_ != nullptr ? &tablica_->indeksPolja("KOD") : &kPustoj;
        if (zapis_ == Zapis::Pervaja && imja_ == "DOLZH")
            spravochnik_.emplace(s.tablDolzh, "DOLZH", "должность удалена", "должность не указана");
        else if (zapis_ == Zapis::Pervaja && imja_ == "OTDEL")
            spravochnik_.emplace(s.tablOtdel, "OTDEL", "отдел удален", "отдел не указан");
        if (zapis_ == Zapis::Vse)
            zapisejNaSotrudnika_ = 1
                                   + size_t(std::max(tablica_->kolZapisej(), 0))
                                         / size_t(std::max(s.tablOsnova.kolZapisej(), 1));
        vidRaboty_ = zapis_ == Zapis::Poslednjaja && nomer_ == "4" && imja_ == "VID_RAB";
        obrazovanie_ = zapis_ == Zapis::Pervaja && imja_ == "OBRAZ";
    }

    // What a column's look-up found for a code: the record it shows (0 for none), or for a
    // column of every record, the records.
    struct Najdeno {
        int32_t zapis = 0;
        std::vector<int32_t> vse;
    };

    // Whether the column looks records up (its table is known).
    bool ishchet() const { return zapis_ != Zapis::Nikakaja; }
    // Columns with the same look-up find the same records for a code.
    bool totZhePoisk(const ChtenieStolbca& drugoj) const
    {
        return indeks_ == drugoj.indeks_ && zapis_ == drugoj.zapis_;
    }
    // The look-up for the code; `chislo` is the code read as an integer, if it is one.
    void najti(const std::string& kod, std::optional<int32_t> chislo, Najdeno& najdeno) const
    {
        switch (zapis_) {
        case Zapis::Vse:
            najdeno.vse = indeks_->zapisi(kod);
            break;
        case Zapis::Pervaja:
            najdeno.zapis = chislo ? indeks_->pervaja(kod, *chislo) : indeks_->pervaja(kod);
            break;
        case Zapis::Poslednjaja:
            najdeno.zapis = chislo ? indeks_->poslednjaja(kod, *chislo) : indeks_->poslednjaja(kod);
            break;
        case Zapis::Nikakaja:
            break;
        }
    }

    // Asks the processor for the bytes the column will read of the records found, ahead of the
    // reading.
    void zaranee(const Najdeno& najdeno) const
    {
        if (zapis_ == Zapis::Vse)
            for (int32_t n : najdeno.vse)
                zaranee(n);
        else
            zaranee(najdeno.zapis);
    }

    // The bytes a cell of the column is expected to take: two in UTF-8 for each stored byte, as
    // a Cyrillic letter takes, a coded field shown by a text of its own, and a column of every
    // record as many records as its table holds to an employee.
    size_t ozhidaemoBajtov() const
    {
        if (k_ <= 0)
            return 0;
        size_t bajtov = 2 * size_t(tablica_->baza().dlinaPolja[size_t(k_)]) + 1;
        if (spravochnik_)
            bajtov = std::max(bajtov, spravochnik_->ozhidaemoBajtov());
        if (vidRaboty_ || obrazovanie_)
            bajtov = std::max<size_t>(bajtov, kTekstKoda);
        return bajtov * zapisejNaSotrudnika_;
    }

    // Appends the column's cell for what its look-up found to `tekst`.
    void dopisat(const Najdeno& najdeno, std::string& tekst)
    {
        const int32_t n = najdeno.zapis;
        switch (zapis_) {
        case Zapis::Vse:
            for (int32_t zapis : najdeno.vse) {
                tekst += ' ';
                dopisatPole(zapis, tekst);
            }
            break;
        case Zapis::Poslednjaja:
            if (vidRaboty_) {
                znachenie_.clear();
                dopisatPole(n, znachenie_);
                tekst += tekstVidaRaboty(znachenie_);
            } else {
                dopisatPole(n, tekst);
            }
            break;
        case Zapis::Pervaja:
            if (!spravochnik_ && !obrazovanie_) {
                dopisatPole(n, tekst);
                break;
            }
            znachenie_.clear();
            dopisatPole(n, znachenie_);
            if (spravochnik_)
                tekst += spravochnik_->imja(znachenie_);
            else if (const std::string* nazvanie = nazvanieObrazovanija(znachenie_))
                tekst += *nazvanie;
            else
                tekst += znachenie_;
            break;
        case Zapis::Nikakaja:
            break;
        }
    }

private:
    // The bytes the text of a work kind or an education level takes at most.
    static constexpr size_t kTekstKoda = 64;

    void zaranee(int32_t n) const
    {
        if (n <= 0 || k_ <= 0)
            return;
        const std::string_view bajty =
            tables::detail::bajtyPolja(tablica_->baza(), tablica_->dannye(), n, k_);
        if (!bajty.empty()) {
            __builtin_prefetch(bajty.data());
            __builtin_prefetch(bajty.data() + bajty.size() - 1);
        }
    }

    void dopisatPole(int32_t n, std::string& tekst) const
    {
        if (n > 0 && k_ > 0)
            os::appendCp1251AsUtf8(tables::detail::obrezka(tables::detail::bajtyPolja(
                                       tablica_->baza(), tablica_->dannye(), n, k_)),
                                   tekst);
    }

    const std::string& imja_;
    const std::string& nomer_;
    const Tablica* tablica_ = nullptr;
    Zapis zapis_ = Zapis::Nikakaja;
    int k_ = -1;
    const IndeksKodov* indeks_ = nullptr;
    std::optional<Spravochnik> spravochnik_;
    bool vidRaboty_ = false;          // the work kind's code, shown by its text
    bool obrazovanie_ = false;        // the education level's code, shown by its name
    size_t zapisejNaSotrudnika_ = 1;  // the records a cell shows, as expected
    std::string znachenie_;           // the stored text of a coded field
};

// The rows of a fill in the order they are visited, and which columns share a look-up: what
// every part of the fill reads and none changes.
struct Obhod {
    const std::vector<std::string>& kody;
    // Each row's code as an integer (INT64_MIN for one that is not) and its row, in visiting order.
    std::vector<std::pair<int64_t, uint32_t>> poKodam;
    // The look-up each column takes its records from (SIZE_MAX for none); `poiskov` of them.
    std::vector<size_t> poiskStolbca;
    size_t poiskov = 0;
    size_t stolbcov = 0;
    // Where each cell lies in its part's text, row by row; each part writes its own rows only.
    std::vector<std::pair<size_t, size_t>>& granicy;

    // Lays out the visit for the columns read: the rows in visiting order, the look-ups the
    // columns share, and room for every cell's bounds.
    void raskladka(const std::vector<ChtenieStolbca>& chtenie);

    // Writes the cells of the rows visited from `ot` to `do_` after the text (where each lies
    // in it into granicy), with its own readers of the columns. The first cell that fails
    // raises its error; the rows after it are left unwritten.
    void chast(std::vector<ChtenieStolbca>& chtenie, size_t ot, size_t do_,
               std::string& tekst) const;
};

void Obhod::raskladka(const std::vector<ChtenieStolbca>& chtenie)
{
    // The rows are visited in the order of their codes: the records of one code lie near those
    // of the next in every table (codes are given in the order employees are entered), so that a
    // list sorted by another column reads each table through in order, not at random. A code that
    // is not an integer is visited first, in list order, where its error is raised. A list in
    // the order of its codes (as the start-up shows it) is already in that order.
    os::reserveBriefly(poKodam, kody.size(), kody.size());
    poKodam.resize(kody.size());
    for (uint32_t i = 0; i < kody.size(); ++i) {
        const std::optional<int32_t> chislo = os::tryParseInteger(kody[i]);
        poKodam[i] = {chislo ? *chislo : std::numeric_limits<int64_t>::min(), i};
    }
    if (!std::is_sorted(poKodam.begin(), poKodam.end()))
        std::sort(poKodam.begin(), poKodam.end());
    // Columns finding the same records of one table (the main table's name, position and
    // department) look them up once a row, where the first of them would.
    poiskStolbca.assign(stolbcov, SIZE_MAX);
    for (size_t c = 0; c < stolbcov; ++c) {
        if (!chtenie[c].ishchet())
            continue;
        for (size_t d = 0; d < c && poiskStolbca[c] == SIZE_MAX; ++d)
            if (poiskStolbca[d] != SIZE_MAX && chtenie[d].totZhePoisk(chtenie[c]))
                poiskStolbca[c] = poiskStolbca[d];
        if (poiskStolbca[c] == SIZE_MAX)
            poiskStolbca[c] = poiskov++;
    }
    // In large pages and faulted in at once: at start-up this is fresh memory, and a fault every
    // 4 KB costs more than the writing.
    os::reserveLarge(granicy, kody.size() * stolbcov, kody.size() * stolbcov);
    granicy.assign(kody.size() * stolbcov, {});
}

void Obhod::chast(std::vector<ChtenieStolbca>& chtenie, size_t ot, size_t do_,
                  std::string& tekst) const
{
    // The records of the rows a few steps ahead are looked up before their rows are written, and
    // their bytes asked for, so that reading the tables from memory overlaps with the work. A
    // look-up finds the same whenever it is made; one that fails ahead is left for its row, to
    // fail there in its turn, and nothing more is looked up ahead.
    constexpr size_t kVpered = 8;
    constexpr size_t kKolco = kVpered + 1;
    std::vector<ChtenieStolbca::Najdeno> najdeno(kKolco * poiskov);
    std::vector<size_t> izvestno(kKolco, 0);  // look-ups made ahead, in their order, by row
    bool vpered = poiskov > 0;
    auto celoe = [&](size_t i) {
        const int64_t chislo = poKodam[i].first;
        return chislo == std::numeric_limits<int64_t>::min()
                   ? std::nullopt
                   : std::optional<int32_t>(static_cast<int32_t>(chislo));
    };
    // Makes the look-ups of row i (in visiting order) ahead of its writing, while none fails.
    auto zaranee = [&](size_t i) {
        const size_t mesto = i % kKolco;
        izvestno[mesto] = 0;
        const std::string& kod = kody[poKodam[i].second];
        for (size_t c = 0; c < stolbcov && vpered; ++c) {
            const size_t p = poiskStolbca[c];
            if (p == SIZE_MAX)
                continue;
            ChtenieStolbca::Najdeno& n = najdeno[mesto * poiskov + p];
            if (p == izvestno[mesto]) {
                try {
                    chtenie[c].najti(kod, celoe(i), n);
                } catch (...) {
                    vpered = false;
                    break;
                }
                ++izvestno[mesto];
            }
            chtenie[c].zaranee(n);
        }
    };
    for (size_t i = ot; i < std::min(ot + kVpered, do_); ++i)
        zaranee(i);
    for (size_t i = ot; i < do_; ++i) {
        if (i + kVpered < do_)
            zaranee(i + kVpered);
        const size_t stroka = poKodam[i].second;
        const size_t mesto = i % kKolco;
        for (size_t c = 0; c < stolbcov; ++c) {
            const size_t nachalo = tekst.size();
            if (const size_t p = poiskStolbca[c]; p != SIZE_MAX) {
                ChtenieStolbca::Najdeno& n = najdeno[mesto * poiskov + p];
                if (p == izvestno[mesto]) {
                    chtenie[c].najti(kody[stroka], celoe(i), n);
                    ++izvestno[mesto];
                }
                chtenie[c].dopisat(n, tekst);
            }
            granicy[stroka * stolbcov + c] = {nachalo, tekst.size() - nachalo};
        }
    }
}

}  // namespace

void YachejkiSpiska::zapolnit(const Sostojanie& s, const std::vector<std::string>& kody,
                              size_t strokVChasti)
{
    zagolovki_.clear();
    tekst_.clear();
    // Made here, on the calling thread: a column's reader asks its table for the indexes it
    // looks codes up in, which are built on the first asking. The parts read copies of them.
    std::vector<ChtenieStolbca> chtenie;
    for (const Stolbec_otobrazhenija& stolbec : s.stolbcy) {
        if (stolbec.pokazStolbca != "1")
            continue;
        zagolovki_.push_back({stolbec.stolbGrid, stolbec.shirinaStolbca * 3});
        chtenie.emplace_back(s, stolbec);
    }
    stolbcov_ = chtenie.size();
    // The texts are given room for what their rows are expected to take: a text that outgrows
    // its room moves, into fresh memory that costs more than its writing. Room not written to
    // costs nothing but addresses.
    size_t bajtovVStroke = 0;
    for (const ChtenieStolbca& stolbec : chtenie)
        bajtovVStroke += stolbec.ozhidaemoBajtov();
    Obhod obhod{kody, {}, {}, 0, stolbcov_, granicy_};

    // A long list is written in parts of consecutive visited rows, each on a thread of its own
    // (the first on this one) into a text of its own, joined after. The error raised is that of
    // the first part that failed, which is the first failing cell in visiting order.
    const size_t jader = std::max(1u, std::thread::hardware_concurrency());
    const size_t chastej = std::clamp<size_t>(kody.size() / std::max<size_t>(strokVChasti, 1), 1,
                                              std::min(kMaksChastej, jader));
    // Part k's first row, in visiting order; part `chastej` is the end.
    auto nachaloChasti = [&](size_t k) { return kody.size() * k / chastej; };
    tekstyChastej_.resize(chastej - 1);
    std::vector<std::exception_ptr> oshibki(chastej);
    auto tekstChasti = [&](size_t k) -> std::string& {
        return k == 0 ? tekst_ : tekstyChastej_[k - 1];
    };
    // Part k's text, emptied, with room for its rows; the first part's text is the list's,
    // where the others' are joined after it.
    auto mestoChasti = [&](size_t k) {
        try {
            std::string& tekst = tekstChasti(k);
            tekst.clear();
            os::reserveLarge(tekst, (k == 0 ? kody.size() : nachaloChasti(k + 1) - nachaloChasti(k))
                                        * bajtovVStroke);
        } catch (...) {
            oshibki[k] = std::current_exception();
        }
    };
    auto chast = [&](size_t k, std::vector<ChtenieStolbca>& svoi) {
        if (oshibki[k])
            return;
        try {
            obhod.chast(svoi, nachaloChasti(k), nachaloChasti(k + 1), tekstChasti(k));
        } catch (...) {
            oshibki[k] = std::current_exception();
        }
    };
    // The threads are started first and make room for their texts while this one lays out the
    // visit, then wait for it: a thread's start and its memory take some milliseconds. A layout
    // that fails lets them go without writing.
    std::latch razlozheno(1);
    bool otmeneno = false;  // set before the latch opens
    std::vector<std::vector<ChtenieStolbca>> svoiChtenija(chastej - 1, chtenie);
    std::vector<std::thread> potoki;
    std::vector<size_t> bezPotoka;  // the parts no thread was to be had for: written here
    potoki.reserve(chastej - 1);
    bezPotoka.reserve(chastej - 1);
    for (size_t k = 1; k < chastej; ++k) {
        try {
            potoki.emplace_back(
                [&](size_t nomer, std::vector<ChtenieStolbca>& svoi) {
                    mestoChasti(nomer);
                    razlozheno.wait();
                    if (!otmeneno)
                        chast(nomer, svoi);
                },
                k, std::ref(svoiChtenija[k - 1]));
        } catch (...) {
            bezPotoka.push_back(k);
        }
    }
    try {
        obhod.raskladka(chtenie);
    } catch (...) {
        otmeneno = true;
        razlozheno.count_down();
        for (std::thread& potok : potoki)
            potok.join();
        throw;
    }
    razlozheno.count_down();
    for (size_t k : bezPotoka) {
        mestoChasti(k);
        chast(k, svoiChtenija[k - 1]);
    }
    mestoChasti(0);
    chast(0, chtenie);
    for (std::thread& potok : potoki)
        potok.join();
    for (const std::exception_ptr& oshibka : oshibki)
        if (oshibka)
            std::rethrow_exception(oshibka);
    // The parts' texts go after the first, and their cells are moved by as much.
    size_t vsego = tekst_.size();
    for (const std::string& tekst : tekstyChastej_)
        vsego += tekst.size();
    os::reserveLarge(tekst_, vsego, vsego);
    for (size_t k = 1; k < chastej; ++k) {
        const size_t sdvig = tekst_.size();
        tekst_ += tekstyChastej_[k - 1];
        for (size_t i = nachaloChasti(k); i < nachaloChasti(k + 1); ++i)
            for (size_t c = 0; c < stolbcov_; ++c)
                granicy_[obhod.poKodam[i].second * stolbcov_ + c].first += sdvig;
    }
}

std::vector<StolbecSpiska> soderzhimoeSpiska(const Sostojanie& s,
                                             const std::vector<std::string>& kody)
{
    const YachejkiSpiska yachejki(s, kody);
    std::vector<StolbecSpiska> stolbcy;
    for (size_t c = 0; c < yachejki.stolbcov(); ++c) {
        StolbecSpiska stolbec{yachejki.zagolovok(c).tekst, yachejki.zagolovok(c).shirina, {}};
        for (size_t r = 0; r < kody.size(); ++r)
            stolbec.yachejki.emplace_back(yachejki.tekst(r, c));
        stolbcy.push_back(std::move(stolbec));
    }
    return stolbcy;
}

}  // namespace app
