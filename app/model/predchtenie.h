#pragma once
// The data tables read ahead while the program starts: threads of their own read config.ini (only
// read: nothing is created or written), find the data folder's tables as the start-up will, and
// read and index each table, several at once, while the window system starts on the main thread.
// The start-up then takes a table read ahead in place of reading its file (zagruzkaPoReestru),
// only when the file still stands exactly as it was read; anything else is read as without the
// reading ahead, which raises its own errors. A failure of the reading ahead is never shown.
//
// The threads touch neither the window system nor the shared state: what they read is handed over
// under a lock, table by table.
#include "app/model/tablica.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace app {

class Predchtenie {
public:
    // Starts reading at once for the program folder given (with its trailing "/").
    explicit Predchtenie(std::string papkaProgrammy);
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

    std::string papkaProgrammy_;
    std::mutex zamok_;
    std::condition_variable izmenilos_;
    bool spisokGotov_ = false;  // zadachi_ holds every table to read, and stays so
    bool zaversheno_ = false;   // every thread has ended
    std::vector<Zadacha> zadachi_;
    std::atomic<size_t> sledujushchaja_{0};
    std::atomic<bool> ostanov_{false};
    std::thread rabotnik_;
    std::vector<std::string> vzjatye_;
};

}  // namespace app
