#include "app/model/predchtenie.h"

#include "app/model/config.h"
#include "app/model/reestr.h"
#include "app/model/sostojanie.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/textfile.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace app {

namespace {

// The most threads that read at once: the main table is the largest by far, and the rest share
// the others; more would only contend for the memory they fill.
constexpr size_t kPotokov = 4;

struct Chtenie {
    std::string fajl;
    std::vector<std::string> indeksy;
};

// The data folder's tables as the start-up will name them after reading config.ini as it stands
// now, each with the key the list finds its records by; none when there is no config.ini or it
// names no main table. config.ini is only read: the start-up itself creates a missing one.
std::vector<Chtenie> tablicyKChteniju(const std::string& papkaProgrammy)
{
    Sostojanie s;
    s.papkaProgrammy = papkaProgrammy;
    const std::string konfig = s.fajlProgrammy("config.ini");
    if (os::entryKind(konfig) != os::EntryKind::File)
        return {};
    try {
        razborKonfiguracii(os::readTextLines(os::resolveFileName(konfig)), s.konfig);
    } catch (const os::ConversionError&) {
        // A bad [INTERFACE] value comes after the path, which the scan has taken.
    }
    if (s.konfig.konfigPut.empty())
        return {};
    std::vector<Chtenie> tablicy;
    for (Tablica Sostojanie::*t : tablicyDannyh()) {
        Chtenie chtenie{fajlPoReestru(s, t), {}};
        for (const TablicaReestra& zapis : reestrTablic())
            if (zapis.tablica == t && !zapis.nuzhnyePolja.empty()) {
                const std::string kljuch = zapis.nuzhnyePolja.front();
                if (kljuch == "KOD" || kljuch == "NOM")
                    chtenie.indeksy.push_back(kljuch);
            }
        tablicy.push_back(std::move(chtenie));
    }
    return tablicy;
}

}  // namespace

Predchtenie::Predchtenie(const std::string& papkaProgrammy, uint64_t otBajtov)
{
    // The tables are named here, before any thread: a process that has a second thread runs
    // the window system's start-up some milliseconds slower, which a small installation would
    // not win back.
    uint64_t bajtov = 0;
    try {
        std::vector<std::pair<uint64_t, Chtenie>> poRazmeru;
        for (Chtenie& chtenie : tablicyKChteniju(papkaProgrammy)) {
            const std::optional<os::FileIdentity> fajl = os::identityOf(chtenie.fajl);
            const uint64_t razmer = fajl ? uint64_t(fajl->size) : 0;
            bajtov += razmer;
            poRazmeru.emplace_back(razmer, std::move(chtenie));
        }
        // The largest first: the start-up waits for the last table read, and the threads that
        // end the large ones share the small ones.
        std::stable_sort(poRazmeru.begin(), poRazmeru.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [razmer, chtenie] : poRazmeru)
            zadachi_.push_back(
                {std::move(chtenie.fajl), std::move(chtenie.indeksy), false, nullptr});
    } catch (const std::exception&) {
        zadachi_.clear();
    }
    if (zadachi_.empty() || bajtov < otBajtov) {
        zadachi_.clear();
        zaversheno_ = true;
        return;
    }
    try {
        rabotnik_ = std::thread([this] { rabota(); });
    } catch (const std::exception&) {
        // No thread: everything is read as without the reading ahead.
        zadachi_.clear();
        zaversheno_ = true;
    }
}

Predchtenie::~Predchtenie()
{
    ostanov_ = true;
    if (rabotnik_.joinable())
        rabotnik_.join();
}

void Predchtenie::rabota()
{
    std::vector<std::thread> pomoshchniki;
    const size_t nuzhno = std::min(
        {kPotokov, zadachi_.size(), size_t(std::max(1u, std::thread::hardware_concurrency()))});
    for (size_t i = 1; i < nuzhno; ++i) {
        try {
            pomoshchniki.emplace_back([this] { chtenieZadach(); });
        } catch (const std::exception&) {
            break;
        }
    }
    chtenieZadach();
    for (std::thread& pomoshchnik : pomoshchniki)
        pomoshchnik.join();
    {
        const std::lock_guard zamok(zamok_);
        zaversheno_ = true;
    }
    izmenilos_.notify_all();
}

void Predchtenie::chtenieZadach()
{
    // The list of tasks no longer changes; each thread takes the next table not taken yet, and
    // only the task's result is handed over under the lock.
    while (!ostanov_) {
        const size_t i = sledujushchaja_++;
        if (i >= zadachi_.size())
            break;
        const Zadacha& zadacha = zadachi_[i];
        std::unique_ptr<Tablica> tablica;
        try {
            tablica = std::make_unique<Tablica>();
            zagruzkaTablicy(*tablica, zadacha.fajl);
            for (const std::string& pole : zadacha.indeksy)
                tablica->indeksPolja(pole);
        } catch (const std::exception&) {
            // The start-up reads the file itself and raises what it raises.
            tablica.reset();
        }
        {
            const std::lock_guard zamok(zamok_);
            zadachi_[i].tablica = std::move(tablica);
            zadachi_[i].gotova = true;
        }
        izmenilos_.notify_all();
    }
}

bool Predchtenie::vzjatie(const std::string& fajl, Tablica& tablica)
{
    std::unique_lock zamok(zamok_);
    const auto zadacha = std::find_if(zadachi_.begin(), zadachi_.end(),
                                      [&](const Zadacha& z) { return z.fajl == fajl; });
    if (zadacha == zadachi_.end())
        return false;
    izmenilos_.wait(zamok, [&] { return zadacha->gotova || zaversheno_; });
    if (!zadacha->gotova || !zadacha->tablica)
        return false;
    const std::unique_ptr<Tablica> prochitannaja = std::move(zadacha->tablica);
    zamok.unlock();
    if (!vzjatieProchitannoj(tablica, std::move(*prochitannaja), fajl))
        return false;
    vzjatye_.push_back(fajl);
    return true;
}

void Predchtenie::ozhidanie()
{
    std::unique_lock zamok(zamok_);
    izmenilos_.wait(zamok, [this] { return zaversheno_; });
}

}  // namespace app
