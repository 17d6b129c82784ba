/*
 * Parses config.ini's lines with a fixed-order key scan and writes the same five key and value
 * pairs back. The view line's first two characters hold the preview-panel and positions-mode
 * flags.
 */
#include "app/model/config.h"

#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/os/textfile.h"

namespace app {

void razborKonfiguracii(const std::vector<std::string>& stroki, Konfiguracija& konf)
{
    size_t sleduyushchaya = 0;
    // Past the last line it yields empty text, so a short file just leaves the later keys
    // unmatched.
    auto chitat = [&]() -> std::string {
        return sleduyushchaya < stroki.size() ? stroki[sleduyushchaya++] : std::string();
    };
    std::string tekushchaya = chitat();
    if (tekushchaya == "[PUT]") {
        konf.konfigPut = chitat();
        tekushchaya = chitat();
    }
    if (tekushchaya == "[DOK]") {
        konf.konfigDok = chitat();
        tekushchaya = chitat();
    }
    if (tekushchaya == "[VYVOD]") {
        konf.konfigVyvod = chitat();
        tekushchaya = chitat();
    }
    if (tekushchaya == "[INTERFACE]") {
        // A non-integer throws here, after the path values are already stored in konf.
        konf.konfigInterfejs = os::parseInteger(chitat());
        tekushchaya = chitat();
    }
    if (tekushchaya == "[VID]")
        tekushchaya = chitat();
    // Without [VID] the line the scan stopped at is kept: a file holding only [PUT] and a path
    // leaves an empty view line.
    konf.strokaVida = tekushchaya;
}

bool panelProsmotraPokazana(const std::string& strokaVida)
{
    return !strokaVida.empty() && strokaVida[0] == '1';
}

int rezhimDolzhnostejIzVida(const std::string& strokaVida)
{
    // Only a '1' counts: "01" gives 1, while "10" or "1" give 0.
    return strokaVida.size() >= 2 && strokaVida[1] == '1' ? 1 : 0;
}

std::string tekstKonfiguracii(const Konfiguracija& konf, bool panelPokazana, int rezhimDolzhnostej)
{
    std::string vid;
    vid += panelPokazana ? '1' : '0';
    vid += rezhimDolzhnostej == 1 ? '1' : '0';
    return os::textLinesBytes({"[PUT]", konf.konfigPut, "[DOK]", konf.konfigDok, "[VYVOD]",
                               konf.konfigVyvod, "[INTERFACE]",
                               std::to_string(konf.konfigInterfejs), "[VID]", vid});
}

void zapisKonfiguracii(const std::string& put, const Konfiguracija& konf, bool panelPokazana,
                       int rezhimDolzhnostej)
{
    os::writeFileAtomically(put, tekstKonfiguracii(konf, panelPokazana, rezhimDolzhnostej));
}

}  // namespace app
