#pragma once
// A save's way back. Before a save changes anything in memory it takes the tables and the other
// values of the state that it may change; when it fails at any step (a refusal, a write that
// fails, an error in between) the end of the scope puts each of them back exactly as it was, so
// that memory and the files agree again and no later save of another window writes half of the
// change. A save that has written its files confirms the change (prinjat), and then nothing is
// put back. A window whose controls change the shared tables as they are typed (the settings,
// the column choice) holds one over the time it is open, so that "Отмена" puts them back.
#include "app/model/sostojanie.h"
#include "app/model/tablica.h"

#include <functional>
#include <utility>
#include <vector>

namespace app {

class Otkat {
public:
    Otkat() = default;
    // The tables, taken now.
    explicit Otkat(const std::vector<Tablica*>& tablicy);
    // Puts back whatever is still held.
    ~Otkat() { vernut(); }
    Otkat(Otkat&& drugoj) noexcept : shagi_(std::exchange(drugoj.shagi_, {})) {}
    // Puts back what this one holds, then takes over the other's.
    Otkat& operator=(Otkat&& drugoj) noexcept;
    Otkat(const Otkat&) = delete;
    Otkat& operator=(const Otkat&) = delete;

    // A table as it stands now: put back byte for byte, description and record area, with a new
    // change counter so that every cache built over the changed table is built again. What is
    // kept is what the changes overwrite (Tablica::Metka), not a copy of the table.
    void zapomnit(Tablica& tablica);
    // Any other value of the state (a count, the column list, the configuration).
    template <class T>
    void zapomnit(T& znachenie)
    {
        shagi_.push_back(
            [&znachenie, kopija = znachenie]() mutable { znachenie = std::move(kopija); });
    }

    // Whether anything is held to be put back.
    bool derzhit() const { return !shagi_.empty(); }
    // The change stands: nothing will be put back.
    void prinjat() noexcept { shagi_.clear(); }
    // Puts everything back now, the last taken first (so that a value taken twice gets its
    // first state), and holds nothing afterwards.
    void vernut() noexcept;

private:
    std::vector<std::function<void()>> shagi_;
};

// The current employee (code and record numbers), taken into the way back.
void zapomnitTekushchego(Otkat& otkat, Sostojanie& s);

}  // namespace app
