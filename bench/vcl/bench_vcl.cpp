// Filling a string grid of 20 columns and painting it once, offscreen, for 1,000, 10,000 and
// 100,000 rows: the fill must stay linear in the rows, and 10,000 rows should take under 30 ms.
// Beside it the list's way: all cells handed over as one block (one text and each cell's start
// and length), into a fresh grid and again into the same grid, as the list's refill does.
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

// Median time of the action over fresh grids, or with `again` over one grid the action has filled
// once before; making and destroying a grid is not timed.
double medianMs(TForm& form, const QImage& image, const std::function<void(TStringGrid&)>& action,
                bool again = false)
{
    auto makeGrid = [&] {
        auto* grid = new TStringGrid(&form);
        grid->SetBounds(0, 0, image.width(), image.height());
        return grid;
    };
    TStringGrid* same = again ? makeGrid() : nullptr;
    if (same != nullptr)
        action(*same);
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        TStringGrid* grid = same != nullptr ? same : makeGrid();
        const auto start = std::chrono::steady_clock::now();
        action(*grid);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (grid != same)
            delete grid;
    }
    delete same;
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

// The cells of `rows` rows as one block, as the list hands them over.
struct Block {
    std::string text;
    std::vector<std::pair<size_t, size_t>> cells;
};

Block makeBlock(int rows, const std::vector<std::string>& texts)
{
    Block b;
    size_t k = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < kCols; ++c) {
            const std::string& t = texts[k++ % texts.size()];
            b.cells.emplace_back(b.text.size(), t.size());
            b.text += t;
        }
    return b;
}

// The counts, widths and captions, the block, and one paint of the visible part.
void blockFillAndPaint(TStringGrid& grid, int rows, const Block& block, QImage& image)
{
    grid.setDefaultRowHeight(18);
    grid.setOptions(goRowSelect | goColSizing);
    grid.setRowCount(rows + 1);
    grid.setColCount(kCols);
    grid.setColWidths(0, 10);
    for (int c = 1; c < kCols; ++c) {
        grid.setColWidths(c, 60);
        grid.setCells(c, 0, "Колонка " + std::to_string(c));
    }
    grid.setCellBlock(1, 1, kCols - 1, block.text, block.cells);
    grid.widget()->render(&image);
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
    std::printf("the same cells handed over as one block: into a fresh grid / again into the same "
                "grid (median of %d)\n",
                kRuns);
    for (int rows : {1000, 10000, 100000}) {
        const Block block = makeBlock(rows, texts);
        auto fill = [&](TStringGrid& grid) { blockFillAndPaint(grid, rows, block, image); };
        const double fresh = medianMs(form, image, fill);
        const double again = medianMs(form, image, fill, true);
        std::printf("  %7d rows: %8.2f / %8.2f ms  (%.2f / %.2f us per row)\n", rows, fresh, again,
                    fresh * 1000.0 / rows, again * 1000.0 / rows);
    }
    return 0;
}
