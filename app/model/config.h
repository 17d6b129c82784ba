#pragma once
// config.ini: key lines followed by value lines, in the fixed order [PUT], [DOK], [VYVOD],
// [INTERFACE], [VID]; Windows-1251 with CR LF (LF alone is read too).
#include <string>
#include <vector>

namespace app {

struct Konfiguracija {
    std::string konfigPut;    // full path of the main table
    std::string konfigDok;    // templates folder, a prefix ending with "/"
    std::string konfigVyvod;  // output folder, a prefix ending with "/"
    int konfigInterfejs = 0;  // 0: personnel officer, anything else: payroll clerk
    // The line current after the key scan: the view line when [VID] was found, otherwise
    // whatever line was reached (possibly empty).
    std::string strokaVida;
};

// The key scan of the start-up: each key is tested once, in order, against the current line; a
// key out of order is not recognised and reading past the end gives empty lines. Values are whole
// lines, untrimmed. Fills `konf` as it goes, so that a non-integer [INTERFACE] value (raising the
// conversion error) leaves the values read before it in place.
void razborKonfiguracii(const std::vector<std::string>& stroki, Konfiguracija& konf);

// The view line's flags: first character "1" shows the preview panel, second "1" chooses positions
// from the card's drop-down list.
bool panelProsmotraPokazana(const std::string& strokaVida);
int rezhimDolzhnostejIzVida(const std::string& strokaVida);

// config.ini as the settings write it: the five pairs in order; the view line is the two flags.
// The bytes, for a save that writes the file together with others, and the write itself.
std::string tekstKonfiguracii(const Konfiguracija& konf, bool panelPokazana, int rezhimDolzhnostej);
void zapisKonfiguracii(const std::string& put, const Konfiguracija& konf, bool panelPokazana,
                       int rezhimDolzhnostej);

}  // namespace app
