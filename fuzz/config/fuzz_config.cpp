// Arbitrary bytes as config.ini: the start-up's reading either takes the values or refuses the
// file with a message that names it; what it took, written back as the settings write it, reads
// back to the same values and the same view flags.
#include "app/main/startup.h"
#include "app/model/config.h"
#include "fuzz/scratch.h"
#include "platform/os/errors.h"
#include "platform/vcl/dialogs.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using fuzz_scratch::check;
using fuzz_scratch::names;

// The start-up reading of the program folder's config.ini.
app::Sostojanie read()
{
    app::Sostojanie s;
    s.papkaProgrammy = fuzz_scratch::folder();
    app::chtenieKonfiguracii(s);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string put = fuzz_scratch::file(
        "config.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    app::Sostojanie s;
    try {
        s = read();
    } catch (const os::ConversionError& error) {
        check(names(error, put));
        return 0;
    } catch (const os::FormatError& error) {
        check(names(error, put));
        return 0;
    }
    const app::Konfiguracija& k = s.konfig;
    const bool panel = app::panelProsmotraPokazana(k.strokaVida);
    const int rezhim = app::rezhimDolzhnostejIzVida(k.strokaVida);
    check(rezhim == 0 || rezhim == 1);

    app::zapisKonfiguracii(put, k, panel, rezhim);
    const app::Sostojanie again = read();
    check(again.konfig.konfigPut == k.konfigPut && again.konfig.konfigDok == k.konfigDok
          && again.konfig.konfigVyvod == k.konfigVyvod
          && again.konfig.konfigInterfejs == k.konfigInterfejs);
    check(app::panelProsmotraPokazana(again.konfig.strokaVida) == panel
          && app::rezhimDolzhnostejIzVida(again.konfig.strokaVida) == rezhim);
    return 0;
}
