/*
 * Fills a card template for one employee. The checks run first, then the template opens in a Word
 * application and the seven personal tables are walked in a fixed order with their placeholders
 * replaced. After that come the fixed fields, the reference names, the constants and the extra
 * text, and the result is saved and shown. A scoped progress object advances as the tables and the
 * two reference passes go by. The personal card, recognised by its file name, also gets its family
 * and work-history rows written into numbered tables.
 */
#include "app/printing/pechat.h"

#include "app/printing/jazyk.h"
#include "app/printing/vyvod.h"
#include "app/printing/zamena.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/vcl/vcl.h"

namespace app {

namespace {

// Shows the bar for the time of one print and hides it, back at 0, however the print ends.
class PokazIndikatora {
public:
    // A null bar is allowed; each step then only keeps the position.
    explicit PokazIndikatora(TProgressBar* indikator) : indikator_(indikator)
    {
        if (indikator_ != nullptr)
            indikator_->setVisible(true);
    }
    // Hides the bar and resets it to 0 when the print leaves its scope, whether by return or by an
    // exception from the document layer.
    ~PokazIndikatora()
    {
        if (indikator_ != nullptr) {
            indikator_->setVisible(false);
            indikator_->setPosition(0);
        }
    }
    PokazIndikatora(const PokazIndikatora&) = delete;
    PokazIndikatora& operator=(const PokazIndikatora&) = delete;

    void ustanovit(int pozicija)
    {
        pozicija_ = pozicija;
        if (indikator_ != nullptr)
            indikator_->setPosition(pozicija);
    }
    // Moves on from the last set position: after the tables' 84, zamenaSpravochnikov's two passes
    // bring it to 96 and then 108.
    void dalee(int shag) { ustanovit(pozicija_ + shag); }

private:
    TProgressBar* indikator_;
    int pozicija_ = 0;
};

// Row 2 + p of a personal-card table for the employee's p-th record; rows are added when the
// table has fewer.
void zapisStroki(office::Document& dokument, int tablica, int stroka,
                 const std::vector<std::string>& yachejki)
{
    office::WordTable t = dokument.Tables().Item(tablica);
    // Adds rows until row stroka exists. For example, a table of 3 rows needs two added rows for
    // row 5.
    while (t.Rows().Count() < stroka)
        t.Rows().Add();
    for (size_t c = 0; c < yachejki.size(); ++c)
        t.Cell(stroka, static_cast<int>(c + 1)).Range().setText(yachejki[c]);
}

std::string latinskieZaglavnye(std::string tekst)
{
    // Only ASCII letters change; Cyrillic and other UTF-8 bytes stay as they are, so "т" is
    // compared lower-case.
    for (char& c : tekst)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return tekst;
}

}  // namespace

std::optional<int32_t> proverkaPechati(const Sostojanie& s, const std::string& putShablona,
                                       int32_t zapisOsnovy)
{
    // The template is checked before the employee, so when both are missing only the template
    // message is shown.
    if (putShablona.empty() || !os::fileExists(putShablona)) {
        ShowMessage(kNetShablona);
        return std::nullopt;
    }
    const std::string tekstKoda = znachenie(s.tablOsnova, zapisOsnovy, "KOD");
    if (zapisOsnovy < 1 || tekstKoda.empty()) {
        ShowMessage(kNetSotrudnika);
        return std::nullopt;
    }
    // A KOD text that is not an integer raises os::ConversionError from here.
    return os::parseInteger(tekstKoda);
}

bool etoLichnajaKartochka(const std::string& putShablona)
{
    // Example: "/shablony/т-2.Rtf" becomes "/SHABLONY/т-2.RTF", which holds "т-2.RTF".
    return latinskieZaglavnye(putShablona).find(latinskieZaglavnye("т-2.rtf")) != std::string::npos;
}

std::string pechatSotrudnika(const Sostojanie& s, const std::string& putShablona,
                             const std::string& dopTekst, int32_t zapisOsnovy,
                             TProgressBar* indikator)
{
    const std::optional<int32_t> kod = proverkaPechati(s, putShablona, zapisOsnovy);
    if (!kod)
        return "";
    const bool kartochka = etoLichnajaKartochka(putShablona);

    office::WordApplication word(prosmotrDokumentov(s));
    word.Documents().Open(putShablona);
    // Built after Open, so a template that fails to open never shows the bar; destroyed before
    // word, it hides the bar first.
    PokazIndikatora progress(indikator);
    office::Document& dokument = word.ActiveDocument();

    const std::pair<const char*, const Tablica*> obhod[] = {
        {"OSNOVA", &s.tablOsnova}, {"PASSPORT", &s.tablPassport}, {"TRUD", &s.tablTrud},
        {"SEMJA", &s.tablSemja},   {"OBRAZ", &s.tablObraz},       {"DOPOLN", &s.tablDopoln},
        {"VOEN", &s.tablVoen}};
    int shag = 0;
    for (const auto& [imja, tablica] : obhod) {
        // Sets positions 12, 24, … 84 for the seven tables; the value is set, not added.
        progress.ustanovit(12 * ++shag);
        const std::vector<int32_t> zapisi = zapisiSotrudnika(*tablica, *kod);
        // The employee's last record in table order fills the table's placeholders; 0 gives every
        // field empty text.
        const int32_t poslednjaja = zapisi.empty() ? 0 : zapisi.back();
        const std::string nazvanie = imja;
        if (nazvanie == "SEMJA") {
            // The family's fields are never placeholders; only the personal card lists them.
            if (zapisi.empty() || kartochka)
                zamena(word, "<SEMJA>", "");
            // Card rows start below the two heading rows: family record p (counted from 0) goes to
            // row p + 3 with relation, name and birth date.
            if (kartochka)
                for (size_t p = 0; p < zapisi.size(); ++p)
                    zapisStroki(dokument, kTablicaSemji, static_cast<int>(p + 3),
                                {znachenie(s.tablSemja, zapisi[p], "S_TIP_N"),
                                 znachenie(s.tablSemja, zapisi[p], "S_FIO"),
                                 znachenie(s.tablSemja, zapisi[p], "S_ROZHD")});
            continue;
        }
        zamenaPolej(word, nazvanie, *tablica, poslednjaja);
        if (nazvanie == "TRUD") {
            // The "<TRUD>" marker is deleted when the employee has no history or when the card
            // lists the history as rows; otherwise it stays.
            if (zapisi.empty() || kartochka)
                zamena(word, "<TRUD>", "");
            if (kartochka)
                for (size_t p = 0; p < zapisi.size(); ++p) {
                    const int32_t z = zapisi[p];
                    const std::string otdel = znachenie(s.tablTrud, z, "OTDEL");
                    const std::string dolzhnost = znachenie(s.tablTrud, z, "DOLZH");
                    // A department or position number with no reference record prints a fixed
                    // "deleted" text instead of a name.
                    const bool estOtdel = pervajaZapis(s.tablOtdel, "NOM", otdel) > 0;
                    const bool estDolzhnost = pervajaZapis(s.tablDolzh, "NOM", dolzhnost) > 0;
                    zapisStroki(dokument, kTablicaTrudovojDejatelnosti, static_cast<int>(p + 3),
                                {znachenie(s.tablTrud, z, "D_IZM"),
                                 estOtdel ? imjaOtdela(s, otdel) : "подразделение удалено",
                                 estDolzhnost ? imjaDolzhnosti(s, dolzhnost) : "должность удалена",
                                 znachenie(s.tablTrud, z, "OKLAD")});
                }
        } else if (nazvanie == "OBRAZ") {
            const std::string dok = znachenie(s.tablObraz, poslednjaja, "DOK");
            // No education record, or a DOK of "-1", empties the placeholder. An empty DOK leaves
            // the placeholder as it is, and any other value is looked up in the list of education
            // documents.
            if (poslednjaja == 0 || dok == "-1")
                zamena(word, "<OBRAZ.DOK_N>", "");
            else if (!dok.empty())
                zamena(word, "<OBRAZ.DOK_N>",
                       punktPoKodu(dok, kDokumentyObObrazovanii.data(),
                                   kDokumentyObObrazovanii.size()));
        }
    }

    // The constant fields come from the first main record with the employee's code, while the
    // references and the file name use zapisOsnovy.
    const int32_t pervajaOsnovy = pervajaZapis(s.tablOsnova, "KOD", std::to_string(*kod));
    zamenaPostojannyh(word, s, pervajaOsnovy, true);
    zamenaSpravochnikov(word, s, zapisOsnovy, [&progress] { progress.dalee(12); });
    zamenaKonstant(word, s);
    // Replaced last, so placeholder texts inside dopTekst stay as typed.
    zamena(word, "<DALEE>", dopTekst);

    return sohranenieDokumenta(word, s, zapisOsnovy);
}

}  // namespace app
