/*
 * Builds the save paths of printed documents and saves and shows them: a folder prefix under the
 * program folder, a file name made from the employee's name, and the viewer the Word application
 * shows documents through.
 */
#include "app/printing/vyvod.h"

#include "platform/office/word.h"
#include "platform/vcl/programs.h"

#include <string_view>

namespace app {

std::string papkaPodProgrammoj(const std::string& papka, const std::string& papkaProgrammy)
{
    // Example: "vyvod" under "/opt/prog/" gives "/opt/prog/vyvod/", while "/tmp/out" is kept and
    // only gets the trailing "/".
    std::string put = !papka.empty() && papka.front() == '/' ? papka : papkaProgrammy + papka;
    if (put.empty() || put.back() != '/')
        put += '/';
    return put;
}

std::string bezopasnoeImjaFajla(const std::string& fio)
{
    constexpr std::string_view kZapreshchennye = "/\\:*?\"<>|";
    std::string imja;
    imja.reserve(fio.size());
    // Bytes from 0x80 up pass unchanged, so Cyrillic UTF-8 names keep their letters.
    for (char bajt : fio) {
        const auto kod = static_cast<unsigned char>(bajt);
        const bool zapreshchen =
            kod < 0x20 || kod == 0x7F || kZapreshchennye.find(bajt) != std::string_view::npos;
        imja += zapreshchen ? '_' : bajt;
    }
    // Example: "../x" becomes ".._x" and then "_x"; a name made only of blanks and dots, or an
    // empty one, gives "temp".
    const size_t nachalo = imja.find_first_not_of(" .");
    if (nachalo == std::string::npos)
        return "temp";
    imja.erase(0, nachalo);
    // This cannot be npos: the kept text starts with a byte that is neither a blank nor a dot.
    imja.erase(imja.find_last_not_of(' ') + 1);
    return imja;
}

std::string fajlDokumenta(const std::string& papkaVyvoda, const std::string& fio,
                          bool sohranjatDokumenty)
{
    return papkaVyvoda + (sohranjatDokumenty ? bezopasnoeImjaFajla(fio) : std::string("temp"))
           + ".doc";
}

office::DocumentViewer& prosmotrDokumentov(const Sostojanie& s)
{
    // The desktop's opener, started without waiting: the user goes on working while it starts,
    // and an opener that fails says "Word не найден" once it ends.
    static office::DesktopViewer rabochijStol(startProgram);
    // A viewer set in the state is used first; otherwise one desktop viewer, built on the first
    // call, serves every print.
    return s.prosmotrDokumentov != nullptr ? *s.prosmotrDokumentov : rabochijStol;
}

std::string sohranenieDokumenta(office::WordApplication& word, const Sostojanie& s,
                                int32_t zapisOsnovy)
{
    const std::string put =
        fajlDokumenta(papkaPodProgrammoj(s.konfig.konfigVyvod, s.papkaProgrammy),
                      znachenie(s.tablOsnova, zapisOsnovy, "FIO"), s.sohranjatDokumenty);
    word.ActiveDocument().SaveAs(put);
    word.setVisible(true);
    return put;
}

}  // namespace app
