#pragma once
// The data tables read ahead while the program starts: config.ini is read (only read: nothing is
// created or written) and the data folder's tables named as the start-up will name them; threads
// of their own then read and index each table, several at once, while the window system starts
// on the main thread.
// The start-up then takes a table read ahead in place of reading its file (zagruzkaPoReestru),
// only when the file still stands exactly as it was read; anything else is read as without the
// reading ahead, which raises its own errors. A failure of the reading ahead is never shown.
//
// The threads touch neither the window system nor the shared state: what they read is handed over
// under a lock, table by table.
#include "app/model/tablica.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace app {

class Predchtenie {
public:
    // What an installation must hold for its tables to be read ahead: below it, the second
    // thread costs the start-up more than the reading ahead wins.
    static constexpr uint64_t kOtBajtov = 8 * 1024 * 1024;

    // Reads config.ini and names the data tables as the start-up will, for the program folder
    // given (with its trailing "/"); when their files hold otBajtov bytes or more together,
    // starts reading them at once on threads of its own.
    explicit Predchtenie(const std::string& papkaProgrammy, uint64_t otBajtov = kOtBajtov);
    // Tells the threads to stop after the table each one is reading, and waits for them.
    ~Predchtenie();
    Predchtenie(const Predchtenie&) = delete;
    Predchtenie& operator=(const Predchtenie&) = delete;

    // Puts into the table the table read ahead from that file (as the register names it), waiting
    // for its reading when it is not done yet, as vzjatieProchitannoj does: only when the file
    // stands as it was read. Returns false, the table untouched, when the file was not read ahead,
    // its reading failed, it was taken already, or the file was changed or replaced since. Called
    // from one thread at a time.
    bool vzjatie(const std::string& fajl, Tablica& tablica);

    // Waits until every table is read (or the reading has stopped).
    void ozhidanie();
    // The files (as the register names them) whose tables vzjatie gave, in the order given.
    const std::vector<std::string>& vzjatye() const { return vzjatye_; }

private:
    struct Zadacha {
        std::string fajl;                  // as the register names it
        std::vector<std::string> indeksy;  // the fields to index
        bool gotova = false;
        // Loaded when the reading succeeded; held in place, as its indexes refer to it.
        std::unique_ptr<Tablica> tablica;
    };

    void rabota();
    void chtenieZadach();

    std::mutex zamok_;
    std::condition_variable izmenilos_;
    bool zaversheno_ = false;  // every thread has ended, or none was started
    std::vector<Zadacha> zadachi_;
    std::atomic<size_t> sledujushchaja_{0};
    std::atomic<bool> ostanov_{false};
    std::thread rabotnik_;
    std::vector<std::string> vzjatye_;
};

}  // namespace app
