// The canvas image and device layout exports of a full project: 2,200
// fixtures in 200 groups of eleven, each linked to the next, on the largest
// canvas (4094 x 4095), with every drawing option on. Timed: the image's
// drawing, and the layout's rows for every column written as CSV. Baselines
// beside them: a plain fill of an image of the canvas's size saved as PNG
// (what any export of that size costs), and the model writer's CSV of a
// table model holding the same cells. The peak memory of one drawing and of
// one fill-and-save is measured from the process's reset peak and printed
// after the table.

#include "canvas_bench_wall.h"

#include <widgets/export/export_canvas_widget.h>
#include <widgets/export/export_fixtures_widget.h>

#include <appengine/parts/canvas_active_area.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <gorvik_widgets/models/model_writer.h>

#include <os/process_status.h>

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QStandardItemModel>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>


namespace {

QSize const largestCanvas(4094, 4095);

class CanvasExportBenchProject : public CanvasBenchWall
{
public:
    void build()
    {
        SetUp();
        engine.processorUiCore->canvasActiveArea = engine.factories.canvasActiveArea(engine);
        addWall();
        edit([] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(largestCanvas);
        });
        open();
        canvasDialog = std::make_unique<ExportCanvasWidget>(*engine.processorUiCore->canvasActiveArea, nullptr);
        for (QCheckBox* box : canvasDialog->findChildren<QCheckBox*>())
            box->setChecked(true);
        layoutDialog = std::make_unique<ExportFixturesWidget>(topology, *engine.fixtureTopology, nullptr);
    }

    void tearDown()
    {
        canvasDialog.reset();
        layoutDialog.reset();
        TearDown();
    }

    // The layout's rows as the export builds them: the header and one row
    // per fixture, every column.
    QList<QStringList> layoutRows() const
    {
        QStringList header;
        for (int i = 0; i < layoutDialog->listAll->count(); ++i)
            header << layoutDialog->listAll->item(i)->text();
        return layoutDialog->fixtureRows(header);
    }

    std::unique_ptr<ExportCanvasWidget> canvasDialog;
    std::unique_ptr<ExportFixturesWidget> layoutDialog;
};

CanvasExportBenchProject* benchProject = nullptr;

QImage plainImage()
{
    QImage image(largestCanvas, QImage::Format_ARGB32);
    image.fill(Qt::darkGray);
    return image;
}

qint64 savedPngSize(QImage const& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.size();
}

void BM_RenderImage(benchmark::State& state)
{
    for (auto _ : state) {
        QImage const image = benchProject->canvasDialog->renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderImage)->Unit(benchmark::kMillisecond);

void BM_RenderImageAndSave(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(savedPngSize(benchProject->canvasDialog->renderImage()));
}
BENCHMARK(BM_RenderImageAndSave)->Unit(benchmark::kMillisecond);

void BM_PlainFill(benchmark::State& state)
{
    for (auto _ : state) {
        QImage const image = plainImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);

void BM_PlainFillAndSave(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(savedPngSize(plainImage()));
}
BENCHMARK(BM_PlainFillAndSave)->Unit(benchmark::kMillisecond);

void BM_LayoutExport(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        bool const written = ExportFixturesWidget::writeCsv(&buffer, benchProject->layoutRows());
        if (!written)
            state.SkipWithError("the layout was not written");
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_LayoutExport)->Unit(benchmark::kMillisecond);

void BM_ModelWriter(benchmark::State& state)
{
    QList<QStringList> const rows = benchProject->layoutRows();
    QStandardItemModel model(rows.size() - 1, rows[0].size());
    model.setHorizontalHeaderLabels(rows[0]);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            model.setItem(r - 1, c, new QStandardItem(rows[r][c]));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ModelWriter::write(&buffer, &model, ModelWriter::CommaSeparated, bitvector());
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_ModelWriter)->Unit(benchmark::kMillisecond);

// The peak resident memory that the work adds: the process's peak is reset
// to what is resident now (clear_refs 5), the work runs once, and the new
// peak less the resident size before is returned. -1 when the peak cannot
// be reset.
long peakKilobytesOf(std::function<void()> const& work)
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        if (!clear.good())
            return -1;
    }
    long const before = long(processStatusBytes("VmRSS") / 1024);
    work();
    long const peak = long(processStatusBytes("VmHWM") / 1024);
    return before < 0 || peak < 0 ? -1 : peak - before;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CanvasExportBenchProject project;
    project.build();
    benchProject = &project;
    int const result = runRatioBenchmarks(
        argc, argv,
        {{"Canvas image vs plain fill", "BM_RenderImage", "BM_PlainFill"},
         {"Canvas image saved vs plain fill saved", "BM_RenderImageAndSave", "BM_PlainFillAndSave"},
         {"Layout export vs model writer", "BM_LayoutExport", "BM_ModelWriter"}},
        [](RatioReporter const&) {
            long const render = peakKilobytesOf([] { savedPngSize(benchProject->canvasDialog->renderImage()); });
            long const plain = peakKilobytesOf([] { savedPngSize(plainImage()); });
            std::printf("Peak memory added: canvas image and save %ld KiB, plain fill and save %ld KiB "
                        "(one 4094 x 4095 ARGB32 image: %ld KiB)\n",
                        render, plain, long(largestCanvas.width()) * largestCanvas.height() * 4 / 1024);
        });
    benchProject = nullptr;
    project.tearDown();
    return result;
}
