#pragma once
// One table held whole in memory, as the windows share it: its description and record area, the
// file it was read from, whether it was read whole in this run, and a change counter.
//
// The area is changed only through the changing routines below, each of which raises the
// counter, so that a cache kept over a table (the list's marker) sees every change any window
// makes. A table that failed to load (or was never loaded) is never written back: writing it
// would replace the stored table by an empty one.
#include "platform/os/files.h"
#include "tables/dbf.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class IndeksKodov;
struct FajlNabora;

class Tablica {
public:
    class Metka;

    Tablica() = default;
    // A table not loaded yet that is to be read from that file (named so in messages).
    explicit Tablica(std::string fajl) : fajl_(std::move(fajl)) {}
    // A copy holds no marks; assigning to a table with marks is a change they put back.
    Tablica(const Tablica& drugaja);
    Tablica(Tablica&& drugaja) noexcept;
    Tablica& operator=(const Tablica& drugaja);
    Tablica& operator=(Tablica&& drugaja) noexcept;
    ~Tablica();

    const tables::TBaza& baza() const { return baza_; }
    const std::string& dannye() const { return dannye_; }  // the record area
    int32_t kolZapisej() const { return baza_.kolZapisej; }
    bool zagruzhena() const { return zagruzhena_; }
    // The file the table was read from, or was to be read from when that failed: the existing
    // entry of its folder whose name matches without regard to case, else the name given. Every
    // save writes there, so two spellings of one name never make two files. Empty when the table
    // was never loaded.
    const std::string& fajl() const { return fajl_; }

    // The change counter: a new value after every load and every change through the routines
    // below. Values are unique across all tables of the run and never repeat, so a cache that
    // kept the counter of a table sees a change, and also a table replaced by a reload.
    uint64_t schetchik() const { return schetchik_; }

    // The changing routines: the engine's, on this table, raising the counter. Record and field
    // numbers outside the table raise the engine's range error and change nothing.
    void dobavlenieZapisi();
    void izmeneniePolja(int32_t N, int32_t k, const std::string& znachenie);
    // The field by name; a name the table lacks raises os::RangeError naming table and field.
    void izmeneniePolja(int32_t N, const std::string& imjaPolja, const std::string& znachenie);
    void udalenieZapisi(int32_t N);
    // Any other change of description or area (a sort, a code-page conversion, a field removed
    // or appended): the routine gets both parts and the counter is raised after it, also when it
    // raises.
    void izmenenie(const std::function<void(tables::TBaza& baza, std::string& dannye)>& izmenit);

    // The index of a field by its integer value (indeks_kodov.h) over the table as it stands, so
    // that the look-ups by code (every row selection) are look-ups, not scans. Built on the first
    // use after a load or a change; an appended record and a changed field keep the indexes
    // already built up to date instead, so that a command that looks up and changes record after
    // record (the bulk change, an order's save) does not build them again each time. The
    // reference holds until the table's next removal of a record, load or other change.
    const IndeksKodov& indeksPolja(const std::string& imjaPolja) const;

private:
    friend void zagruzkaTablicy(Tablica& tablica, const std::string& imjaFajla);
    friend bool vzjatieProchitannoj(Tablica& tablica, Tablica&& prochitannaja,
                                    const std::string& imjaFajla);
    void otmetitIzmenenie();
    // The change itself, raising the counter; the public routines keep their step first.
    void izmenenieBezShaga(const std::function<void(tables::TBaza&, std::string&)>& izmenit);
    // Whether the indexes were built at the counter's present value.
    bool indeksyTekushchie() const { return indeksy_.schetchik == schetchik_; }

    // The indexes built at one value of the counter. An index refers to its own table, so a copy
    // of a table, or a table moved to, starts without any.
    struct Indeksy {
        uint64_t schetchik = 0;
        std::vector<std::pair<std::string, std::shared_ptr<IndeksKodov>>> poPoljam;

        Indeksy() = default;
        Indeksy(const Indeksy&) {}
        Indeksy(Indeksy&&) noexcept {}
        Indeksy& operator=(const Indeksy&)
        {
            poPoljam.clear();
            return *this;
        }
        Indeksy& operator=(Indeksy&&) noexcept
        {
            poPoljam.clear();
            return *this;
        }
    };

    friend std::vector<std::string> zapisTablic(const std::vector<const Tablica*>& tablicy,
                                                const std::vector<FajlNabora>& fajly);

    tables::TBaza baza_;
    std::string dannye_;
    std::string fajl_;
    bool zagruzhena_ = false;
    // The file as this table last read or wrote it: a save writes over nothing else. Kept by the
    // saves of a table they are given as const, as it is the file's, not the table's.
    mutable std::optional<os::FileIdentity> fajlKakProchitan_;
    uint64_t schetchik_ = 0;
    mutable Indeksy indeksy_;

    // The steps back of the changes made while a mark is held (tablica_metka.cpp): for each
    // change, the bytes it overwrote, kept one after another in `bajty`.
    struct Shag {
        enum class Vid : uint8_t {
            Bajty,    // bytes overwritten in place
            Hvost,    // the area's end from `mesto` on, which the change replaced
            Vstavka,  // bytes the change removed at `mesto`
            Celikom,  // the whole area before the change, in `celye[gde]`
        } vid;
        size_t mesto = 0;
        size_t dlina = 0;
        size_t gde = 0;  // where the bytes lie in `bajty` (or the area in `celye`)
    };
    struct Shagi {
        std::vector<Shag> shagi;
        std::string bajty;
        std::vector<std::string> celye;
        std::vector<Metka*> metki;  // in the order they were made
    };
    std::unique_ptr<Shagi> shagi_;  // only while a mark is held

    // Keeps the step back of a change about to overwrite those bytes; returns the count of
    // steps before it, for otkazShaga when the change then fails.
    size_t shagNazad(Shag::Vid vid, size_t mesto, size_t dlina);
    // The whole area, before a change no smaller step describes (moved when the table is about
    // to lose it anyway).
    size_t shagCelikom(std::string&& dannye);
    size_t shagCelikom();
    size_t chisloShagov() const { return shagi_ ? shagi_->shagi.size() : 0; }
    // Drops the steps after that count: the change they were kept for failed and changed nothing.
    void otkazShaga(size_t shagov) noexcept;
    // Undoes the steps from the last down to that count.
    void otkatShagov(size_t shagov) noexcept;
    void otcepitMetki() noexcept;
};

// A mark from which a table can be put back exactly, description and record area, the file it
// was read from and the identity it was read with, without a copy of its area: while a mark is
// held, each changing routine keeps what it overwrites (a field's bytes, the end an appended
// record replaced, a removed record; for any other change, a load or an assignment, the whole
// area), so that a save's way back (otkat.h) costs what the save changed. Putting back undoes
// the steps, the last first, and gives the table a new change counter; marks made after it then
// hold nothing, as what they would put back is gone. A mark of a table that was destroyed holds
// nothing either.
class Tablica::Metka {
public:
    explicit Metka(Tablica& tablica);
    ~Metka();
    Metka(const Metka&) = delete;
    Metka& operator=(const Metka&) = delete;

    // Puts the table back as it was when the mark was made; afterwards the mark holds nothing.
    void vernut() noexcept;

private:
    friend class Tablica;
    void otcepit() noexcept;

    Tablica* tablica_;
    size_t shagov_;  // the table's steps when the mark was made
    tables::TBaza baza_;
    std::string fajl_;
    bool zagruzhena_;
    std::optional<os::FileIdentity> fajlKakProchitan_;
};

// Reads the file into the table and remembers the file (resolved without regard to case). The
// table is cleared and marked not loaded first, so a file that cannot be read leaves it empty and
// unloaded; the engine's error goes to the caller.
void zagruzkaTablicy(Tablica& tablica, const std::string& imjaFajla);

// Puts into the table a table that zagruzkaTablicy read from that file earlier (elsewhere, on
// another thread), with the indexes built over it, as reading the file now would give it: only
// when the name still resolves to the file read and that file stands exactly as it stood when it
// was opened for the reading (os::sameState, the state now against the open file's). Returns
// false, both tables as they were, otherwise, and for a table that is not loaded.
bool vzjatieProchitannoj(Tablica& tablica, Tablica&& prochitannaja, const std::string& imjaFajla);

// Reads the file into a table only when it reads whole; a table already in memory stays as it was
// when the file cannot be read (the error goes to the caller).
Tablica prochitannajaTablica(const std::string& imjaFajla);

// Writes the tables as one set, each whole with its own record count, back to the file it was
// read from; a table that is not loaded is skipped. Returns the files left untouched. All or none,
// also across a crash (os::ReplacementSet): every table is first written to a temporary file
// beside its file and flushed, and only when all are written are they renamed into place, in
// order; a run killed among the renames has them finished at the next start. A table that cannot
// be written (no space, no permission), or whose file another program changed since this table
// read or wrote it, leaves every file as it was, and the error (os::IoError) names it and says
// that no table was written; a rename that fails after others were made names the files written
// and those not written.
std::vector<std::string> zapisTablic(const std::vector<const Tablica*>& tablicy);

// A file of a save's set that is no table (config.ini): its path and its whole bytes.
struct FajlNabora {
    std::string put;
    std::string bajty;
};

// The tables and the other files as one set, by the rule of zapisTablic: every file is written
// to its temporary file first, and renamed into place only when all are written.
std::vector<std::string> zapisTablic(const std::vector<const Tablica*>& tablicy,
                                     const std::vector<FajlNabora>& fajly);

// A table a save writes, with the fields it finds and writes its records by.
struct TrebovanieZapisi {
    const Tablica* tablica;
    std::vector<std::string> polja;
};

// Why the set must not be saved, naming the file and the field: a table that is not loaded (its
// file was damaged, missing or unreadable at the last reading) or that lacks one of its fields;
// empty when every table is fit. A save checks this before it changes or writes anything.
std::string prichinaNeZapisyvat(const std::vector<TrebovanieZapisi>& nabor);

// The message that names the files a save left untouched.
std::string tekstNezapisannyh(const std::vector<std::string>& fajly);

// Number of the field, or -1; a short form of tables::nomerPolja for a table.
int pole(const Tablica& tablica, const std::string& imja);
// Trimmed text of the named field of record N; empty for a missing field or record.
std::string znachenie(const Tablica& tablica, int32_t N, const std::string& imjaPolja);

}  // namespace app
