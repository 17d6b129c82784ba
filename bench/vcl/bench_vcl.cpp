// Filling a string grid of 20 columns and painting it once, offscreen, for 1,000, 10,000 and
// 100,000 rows: the fill must stay linear in the rows, and 10,000 rows should take under 30 ms.
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/forms.h"
#include "platform/vcl/grid.h"

namespace {

constexpr int kCols = 20;
constexpr int kRuns = 5;

// Median time of the action over fresh grids; making and destroying the grid is not timed.
double medianMs(TForm& form, const QImage& image, const std::function<void(TStringGrid&)>& action)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto* grid = new TStringGrid(&form);
        grid->SetBounds(0, 0, image.width(), image.height());
        const auto start = std::chrono::steady_clock::now();
        action(*grid);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        delete grid;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The texts a list shows: names, dates and numbers of typical lengths.
std::vector<std::string> sampleTexts()
{
    return {"Иванов Иван Иванович",
            "01.02.1975",
            "бухгалтер",
            "15000",
            "отдел кадров",
            "Постоянный сотрудник",
            "г. Самара, ул. Ленина, д. 5",
            "1",
            "",
            "Высшее"};
}

// One fill as the list does it: the counts, the widths, the captions, then every cell; then one
// paint of the visible part into an image.
void fillAndPaint(TStringGrid* grid, int rows, const std::vector<std::string>& texts, QImage& image)
{
    grid->setDefaultRowHeight(18);
    grid->setOptions(goRowSelect | goColSizing);
    grid->setColCount(kCols);
    grid->setRowCount(rows + 1);
    grid->setColWidths(0, 10);
    for (int c = 1; c < kCols; ++c) {
        grid->setColWidths(c, 60);
        grid->setCells(c, 0, "Колонка " + std::to_string(c));
    }
    size_t k = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < kCols; ++c)
            grid->setCells(c, r, texts[k++ % texts.size()]);
    grid->widget()->render(&image);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    TForm form;
    form.setClientWidth(1024);
    form.setClientHeight(700);
    QImage image(1024, 700, QImage::Format_RGB32);
    const auto texts = sampleTexts();

    std::printf("string grid, %d columns: fill and one offscreen paint (median of %d)\n", kCols,
                kRuns);
    for (int rows : {1000, 10000, 100000}) {
        const double ms = medianMs(
            form, image, [&](TStringGrid& grid) { fillAndPaint(&grid, rows, texts, image); });
        const double perRow = ms * 1000.0 / rows;
        std::printf("  %7d rows: %8.2f ms  (%.2f us per row%s)\n", rows, ms, perRow,
                    rows == 10000 ? (ms < 30.0 ? ", goal < 30 ms met" : ", goal < 30 ms NOT met")
                                  : "");
    }
    return 0;
}
