// Korvel's start-up as the user waits for it, over generated data folders of 1,000, 10,000 and
// 50,000 employees (seven history, two family and one or two education records each, surnames
// repeated as in a staff list) with list columns from all six table kinds: the whole process,
// from its start to the first paint of its window with the filled list, under a virtual X server
// (Xvfb) when there is one, else on the offscreen platform; beside it in the same rounds the same
// program over an empty installation, the least Qt Widgets program with a list, and `cat` of the
// installation's tables. The start-up's data part is its time less the empty installation's.
// In the process itself: the list's refill and the row selection (status bar, preview panel and
// the current employee's records). Medians of seven runs, the sizes taking turns. Goals: start-up
// at 10,000 within 100 ms, its data part within twice `cat` of the tables at every size, the
// refill at 10,000 under 8 ms, all growing linearly; at 50,000 a row selection under 1 ms. The
// cells of sampled rows are checked against lookups made with the numeric selection itself, the
// started program's list against the employees, and a bad KOD must raise its conversion error.
#include "app/main/form1.h"
#include "bench/app/generator.h"
#include "bench/app/ustanovka.h"
#include "bench/app/zapusk.h"
#include "platform/os/errors.h"
#include "tables/select.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench_app::ustanovka;
using bench_generator::str;
using Clock = std::chrono::steady_clock;

using bench_app::ms;

// The cells of one row worked out with the numeric selection, one scan per lookup.
std::vector<std::string> yachejkiVyborkoj(const app::Sostojanie& s, const std::string& kod)
{
    auto nomera = [](const app::Tablica& t, const char* pole, const std::string& tekst) {
        tables::TIndex indeks;
        tables::otborChisloIndeks(t.baza(), t.dannye(), tables::nomerPolja(t.baza(), pole), tekst,
                                  indeks);
        return std::vector<int32_t>(indeks.begin() + 1, indeks.end());
    };
    auto pervaja = [&](const app::Tablica& t, const char* pole, const std::string& tekst) {
        auto n = nomera(t, pole, tekst);
        return n.empty() ? 0 : n.front();
    };
    auto poslednjaja = [&](const app::Tablica& t, const std::string& tekst) {
        auto n = nomera(t, "KOD", tekst);
        return n.empty() ? 0 : n.back();
    };
    const int32_t o = pervaja(s.tablOsnova, "KOD", kod);
    std::vector<std::string> r;
    r.push_back(app::znachenie(s.tablOsnova, o, "FIO"));
    std::string d = app::znachenie(s.tablOsnova, o, "DOLZH");
    int32_t dz = d.empty() ? 0 : pervaja(s.tablDolzh, "NOM", d);
    r.push_back(d.empty() ? "должность не указана"
                : dz      ? app::znachenie(s.tablDolzh, dz, "DOLZH")
                          : "должность удалена");
    std::string ot = app::znachenie(s.tablOsnova, o, "OTDEL");
    int32_t oz = ot.empty() ? 0 : pervaja(s.tablOtdel, "NOM", ot);
    r.push_back(ot.empty() ? "отдел не указан"
                : oz       ? app::znachenie(s.tablOtdel, oz, "OTDEL")
                           : "отдел удален");
    const char* obraz[] = {"Не указано",         "Начальное", "Среднее",
                           "Средне-специальное", "Высшее",    "Ученая степень"};
    r.push_back(obraz[std::stoi(app::znachenie(s.tablOsnova, o, "OBRAZ")) + 1]);
    r.push_back(app::znachenie(s.tablPassport, pervaja(s.tablPassport, "KOD", kod), "PASSPORT"));
    std::string semja;
    for (int32_t n : nomera(s.tablSemja, "KOD", kod))
        semja.append(" ").append(app::znachenie(s.tablSemja, n, "S_TIP_N"));
    r.push_back(semja);
    const int32_t t = poslednjaja(s.tablTrud, kod);
    r.push_back(app::znachenie(s.tablTrud, t, "OKLAD"));
    std::string vid = app::znachenie(s.tablTrud, t, "VID_RAB");
    r.push_back(vid == "0"   ? "Постоянный сотрудник"
                : vid == "1" ? "Внешний совместитель"
                             : "Не указан");
    r.push_back(app::znachenie(s.tablDopoln, pervaja(s.tablDopoln, "KOD", kod), "DOPOLN1"));
    r.push_back(app::znachenie(s.tablVoen, poslednjaja(s.tablVoen, kod), "ZVANIE"));
    return r;
}

bool proverka(const TForm1& f, const app::Sostojanie& s)
{
    std::mt19937 sluchaj(7);
    const int strok = f.StringGrid1->RowCount() - 1;
    for (int i = 0; i < 100; ++i) {
        const int r = 1 + static_cast<int>(sluchaj() % static_cast<unsigned>(strok));
        std::vector<std::string> pokazano;
        for (int c = 1; c < f.StringGrid1->ColCount(); ++c)
            pokazano.push_back(f.StringGrid1->Cells(c, r));
        if (pokazano != yachejkiVyborkoj(s, str(r))) {
            std::printf("row %d differs from the numeric selection\n", r);
            return false;
        }
    }
    return true;
}

// A KOD that is not an integer in the history table: the fill fails as the selection does.
bool plohojKod(TForm1& f, app::Sostojanie& s)
{
    app::Tablica& trud = s.tablTrud;
    const std::string prezhnee = app::znachenie(trud, 3, "KOD");
    trud.izmeneniePolja(3, "KOD", "3x");
    bool vybrosheno = false;
    try {
        f.zapolnenieOsnovnojTablitsy("-1");
    } catch (const os::ConversionError&) {
        vybrosheno = true;
    }
    trud.izmeneniePolja(3, "KOD", prezhnee);
    return vybrosheno;
}

// The row selection as the user makes it, over rows spread through the list: the current
// employee's four records, the status bar and the preview panel. Returns the mean and the
// longest in milliseconds; clears ok when a selection made another employee current.
std::pair<double, double> vyborStrok(TForm1& f, app::Sostojanie& s, bool& ok)
{
    std::mt19937 sluchaj(11);
    const int strok = f.StringGrid1->RowCount() - 1;
    double vsego = 0, dolshe = 0;
    const int raz = 200;
    for (int i = 0; i < raz; ++i) {
        const int r = 1 + static_cast<int>(sluchaj() % static_cast<unsigned>(strok));
        auto t0 = Clock::now();
        f.vyborStroki(r);
        const double v = ms(Clock::now() - t0);
        vsego += v;
        dolshe = std::max(dolshe, v);
        if (s.tekKod != r || app::znachenie(s.tablOsnova, s.tekZapOsnova, "KOD") != str(r)
            || app::znachenie(s.tablTrud, s.tekZapTrud, "N_IZM") != "7") {
            std::printf("row %d selected another employee\n", r);
            ok = false;
        }
    }
    return {vsego / raz, dolshe};
}

// The system's monotonic clock, in milliseconds: the clock the started programs print.
double monotonnoe()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The environment of the started programs: this one's, with the platform and display given.
std::vector<std::string> okruzhenie;

// Starts the program with the arguments, its standard output into `vyvod` when given (else
// nowhere), and returns its process number; -1 when it cannot be started.
pid_t zapustit(const std::vector<std::string>& argumenty, int vyvod)
{
    posix_spawn_file_actions_t dejstvija;
    posix_spawn_file_actions_init(&dejstvija);
    posix_spawn_file_actions_addopen(&dejstvija, 2, "/dev/null", O_WRONLY, 0);
    if (vyvod >= 0)
        posix_spawn_file_actions_adddup2(&dejstvija, vyvod, 1);
    else
        posix_spawn_file_actions_addopen(&dejstvija, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv, envp;
    for (const std::string& a : argumenty)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : okruzhenie)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &dejstvija, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&dejstvija);
    return pid;
}

struct DoOtrisovki {
    double ms = 0;
    long strok = -1;  // the rows of the list the program showed
    bool verno = false;
};

// Starts the program and waits (a minute at most) for the clock it prints at its first paint.
DoOtrisovki doOtrisovki(const std::string& programma)
{
    DoOtrisovki r;
    int truba[2];
    if (::pipe2(truba, O_CLOEXEC) != 0)
        return r;
    const double t0 = monotonnoe();
    const pid_t pid = zapustit({programma}, truba[1]);
    ::close(truba[1]);
    std::string vyvod;
    char bufer[256];
    pollfd zhdat{truba[0], POLLIN, 0};
    while (pid > 0 && ::poll(&zhdat, 1, 60000) > 0) {
        const ssize_t n = ::read(truba[0], bufer, sizeof bufer);
        if (n <= 0)
            break;
        vyvod.append(bufer, static_cast<size_t>(n));
    }
    ::close(truba[0]);
    if (pid > 0) {
        ::kill(pid, SIGKILL);  // our own child, when it hangs; gone already otherwise
        ::waitpid(pid, nullptr, 0);
    }
    long long ns = 0;
    if (std::sscanf(vyvod.c_str(), "%lld %ld", &ns, &r.strok) == 2) {
        r.ms = static_cast<double>(ns) / 1e6 - t0;
        r.verno = true;
    }
    return r;
}

// `cat` of the files into nowhere, the whole process timed.
double cat(const std::vector<std::string>& fajly)
{
    std::vector<std::string> argumenty = {"cat"};
    argumenty.insert(argumenty.end(), fajly.begin(), fajly.end());
    const double t0 = monotonnoe();
    const pid_t pid = zapustit(argumenty, -1);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? monotonnoe() - t0 : -1;
}

// A virtual X server of this benchmark's own on a free display, when Xvfb is installed; its
// display is given to the programs started, and it is ended with the benchmark.
class VirtualnyjEkran {
public:
    VirtualnyjEkran()
    {
        for (int n = 136; n < 200 && pid_ <= 0; ++n) {
            const std::string gnezdo = "/tmp/.X11-unix/X" + str(n);
            if (fs::exists(gnezdo) || fs::exists("/tmp/.X" + str(n) + "-lock"))
                continue;
            // -noreset: a server resets when its last client leaves, and a program started
            // during the reset cannot connect, so that a run now and then timed nothing.
            pid_ = zapustit({"Xvfb", ":" + str(n), "-noreset", "-nolisten", "tcp", "-screen", "0",
                             "1280x1024x24"},
                            -1);
            for (int i = 0; pid_ > 0 && i < 200 && !fs::exists(gnezdo); ++i)
                ::usleep(50000);
            if (pid_ > 0 && fs::exists(gnezdo)) {
                displej_ = ":" + str(n);
            } else if (pid_ > 0) {
                ::kill(pid_, SIGTERM);
                ::waitpid(pid_, nullptr, 0);
                pid_ = -1;
            }
        }
    }
    ~VirtualnyjEkran()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualnyjEkran(const VirtualnyjEkran&) = delete;
    VirtualnyjEkran& operator=(const VirtualnyjEkran&) = delete;

    // Empty when no server could be started.
    const std::string& displej() const { return displej_; }

private:
    pid_t pid_ = -1;
    std::string displej_;
};

using bench_app::mediana;

constexpr int kRaz = 7;

// The program that ends at its first paint, put into the installation's folder: Korvel takes its
// installation from the folder its program lies in.
std::string programmaV(const std::string& papka)
{
    const std::string put = papka + "korvel";
    fs::copy_file(KORVEL_DO_OTRISOVKI, put, fs::copy_options::overwrite_existing);
    return put;
}

std::vector<std::string> tablicyUstanovki(const std::string& papka)
{
    std::vector<std::string> fajly;
    for (const auto& e : fs::directory_iterator(papka + "Bazy"))
        fajly.push_back(e.path().string());
    for (const char* imja : {"Stolb", "Konstanty", "Pechat", "config.ini"})
        fajly.push_back(papka + imja);
    return fajly;
}

}  // namespace

int main(int argc, char** argv)
{
    // The started programs' platform: a virtual X server of our own when there is one (its first
    // connection, which costs a fresh server some hundreds of milliseconds, is made before the
    // timed runs), else offscreen.
    VirtualnyjEkran ekran;
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string(*e).starts_with("DISPLAY=") && !std::string(*e).starts_with("QT_QPA_"))
            okruzhenie.emplace_back(*e);
    if (!ekran.displej().empty()) {
        okruzhenie.push_back("DISPLAY=" + ekran.displej());
        okruzhenie.push_back("QT_QPA_PLATFORM=xcb");
    } else {
        okruzhenie.push_back("QT_QPA_PLATFORM=offscreen");
    }
    bench_app::Zapusk zapusk(argc, argv);
    ScriptedDialogs& dialogi = zapusk.dialogi;
    bool vsjoVerno = true;

    const std::vector<int> razmery = {1000, 10000, 50000};
    std::vector<std::string> papki;
    for (int sotrudnikov : razmery)
        papki.push_back(ustanovka(sotrudnikov));
    const std::string pustaja = ustanovka(0);
    std::vector<std::string> programmy;
    for (const std::string& p : papki)
        programmy.push_back(programmaV(p));
    const std::string pustajaProgramma = programmaV(pustaja);
    vsjoVerno = doOtrisovki(QT_DO_OTRISOVKI).verno && vsjoVerno;  // the first connection

    // Rounds, each starting every program once, so that a change in the machine's load falls on
    // all of them alike.
    std::vector<double> qt, pusto;
    std::vector<std::vector<double>> start(razmery.size()), koshka(razmery.size());
    for (int raz = 0; raz < kRaz; ++raz) {
        const DoOtrisovki q = doOtrisovki(QT_DO_OTRISOVKI);
        const DoOtrisovki p = doOtrisovki(pustajaProgramma);
        vsjoVerno = vsjoVerno && q.verno && p.verno;
        qt.push_back(q.ms);
        pusto.push_back(p.ms);
        for (size_t i = 0; i < razmery.size(); ++i) {
            const DoOtrisovki k = doOtrisovki(programmy[i]);
            if (!k.verno || k.strok < razmery[i]) {
                std::printf("Korvel over %d employees showed %ld rows at its first paint\n",
                            razmery[i], k.strok);
                vsjoVerno = false;
            }
            start[i].push_back(k.ms);
            koshka[i].push_back(cat(tablicyUstanovki(papki[i])));
        }
    }
    const double qtMs = mediana(qt), pustoMs = mediana(pusto);
    std::printf("platform: %s\n", ekran.displej().empty() ? "offscreen" : "Xvfb");
    std::printf("start-up to the first paint, whole process, medians of %d: the least Qt Widgets "
                "program %.1f ms, Korvel over an empty installation %.1f ms\n",
                kRaz, qtMs, pustoMs);
    std::printf("%10s %14s %14s %12s %10s %10s %12s %10s %14s %12s\n", "employees", "start-up, ms",
                "data part, ms", "per 1000", "cat, ms", "data/cat", "refill, ms", "per 1000",
                "selection, ms", "longest, ms");
    std::vector<double> dannye(razmery.size()), koshki(razmery.size()), obnovlenija(razmery.size());
    double start10k = 0, vybor50k = 0;
    bool vdvoe = true;
    for (size_t i = 0; i < razmery.size(); ++i) {
        const int sotrudnikov = razmery[i];
        const std::string& papka = papki[i];
        app::Sostojanie s;
        s.papkaProgrammy = papka;
        TForm1 form(s);
        std::vector<double> refill;
        for (int raz = 0; raz < kRaz; ++raz) {
            const auto t0 = Clock::now();
            form.zapolnenieOsnovnojTablitsy(s.spisokKodov);
            refill.push_back(ms(Clock::now() - t0));
        }
        form.pokazPaneliProsmotra(true);
        const auto [vybor, vyborDolshe] = vyborStrok(form, s, vsjoVerno);
        const double startMs = mediana(start[i]);
        dannye[i] = startMs - pustoMs;
        koshki[i] = mediana(koshka[i]);
        obnovlenija[i] = mediana(refill);
        vdvoe = vdvoe && dannye[i] <= 2 * koshki[i];
        const double tysjach = sotrudnikov / 1000.0;
        std::printf("%10d %14.1f %14.1f %12.2f %10.1f %10.2f %12.1f %10.2f %14.3f %12.3f\n",
                    sotrudnikov, startMs, dannye[i], dannye[i] / tysjach, koshki[i],
                    dannye[i] / std::max(koshki[i], 1e-3), obnovlenija[i], obnovlenija[i] / tysjach,
                    vybor, vyborDolshe);
        if (sotrudnikov == 10000)
            start10k = startMs;
        if (sotrudnikov == 50000)
            vybor50k = vybor;
        if (!dialogi.shown().empty() || form.StringGrid1->RowCount() != sotrudnikov + 1) {
            std::printf("the start-up did not fill the list: %s\n",
                        dialogi.shown().empty() ? "" : dialogi.shown().front().text.c_str());
            vsjoVerno = false;
        }
        vsjoVerno = proverka(form, s) && vsjoVerno;
        if (!plohojKod(form, s)) {
            std::printf("a bad KOD did not raise the conversion error\n");
            vsjoVerno = false;
        }
    }
    const double na = 1000.0 / (razmery.back() - razmery.front());
    std::printf("growth per employee, 1,000 to 50,000: start-up %.3f us, cat %.3f us, refill %.3f "
                "us\n",
                (dannye.back() - dannye.front()) * na, (koshki.back() - koshki.front()) * na,
                (obnovlenija.back() - obnovlenija.front()) * na);
    std::printf("goals: start-up at 10,000 %.1f ms (<= 100)%s; its data part within 2 x cat at "
                "every size%s; refill at 10,000 %.1f ms (< 8)%s\n",
                start10k, start10k <= 100 ? "" : "  MISSED", vdvoe ? "" : "  MISSED",
                obnovlenija[1], obnovlenija[1] < 8 ? "" : "  MISSED");
    std::printf("goal at 50,000: row selection %.3f ms (< 1)%s\n", vybor50k,
                vybor50k < 1 ? "" : "  MISSED");
    std::printf("results checked (cells against the numeric selection, the started program's "
                "list): %s\n",
                vsjoVerno ? "yes" : "NO");
    for (const std::string& p : papki)
        fs::remove_all(p);
    fs::remove_all(pustaja);
    return vsjoVerno ? 0 : 1;
}
