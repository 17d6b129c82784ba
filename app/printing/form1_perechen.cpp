// The main window's printing: the card engine for the current employee, the template items of
// "Документы и отчеты" and "Печать перечня".
#include "app/main/form1.h"
#include "app/printing/pechat.h"
#include "app/printing/perechen.h"
#include "app/printing/vyvod.h"

void TForm1::pechat(const std::string& putShablona, const std::string& dopTekst)
{
    const int32_t zapis = app::proverkaTekushchego(sost) ? sost.tekZapOsnova : 0;
    app::pechatSotrudnika(sost, putShablona, dopTekst, zapis);
}

void TForm1::N5Click(TObject*)
{
    // The items are built anew at every opening, so that they always match Pechat as it stands.
    const int pervyjShablon = N5->IndexOf(N5_1) + 2;  // after "Печать перечня" and the separator
    while (N5->Count() > pervyjShablon)
        N5->Delete(N5->Count() - 1);
    for (int32_t i = 1; i <= sost.tablPechat.kolZapisej(); ++i)
        N5->Add(app::znachenie(sost.tablPechat, i, "SHABLON"),
                handler(this, &TForm1::N5ShablonClick), static_cast<int>(i));
    sost.menuShablonovGotovo = true;
}

void TForm1::N5ShablonClick(TObject* Sender)
{
    const int nomer = Sender != nullptr ? Sender->Tag() : 0;
    if (nomer > 0)
        pechat(app::znachenie(sost.tablPechat, nomer, "FAIL"), "");
}

void TForm1::N5_1Click(TObject*)
{
    app::StrokiPerechnja stroki;
    stroki.reserve(static_cast<size_t>(std::max(StringGrid1->RowCount(), 0)));
    for (int r = 0; r < StringGrid1->RowCount(); ++r) {
        std::vector<std::string>& stroka = stroki.emplace_back();
        for (int c = 1; c < StringGrid1->ColCount(); ++c)
            stroka.push_back(StringGrid1->Cells(c, r));
    }
    app::eksportPerechnja(stroki,
                          app::papkaPodProgrammoj(sost.konfig.konfigVyvod, sost.papkaProgrammy)
                              + "Perechen.doc",
                          app::prosmotrDokumentov(sost));
}
