/*
 * Renders the canvas into an image according to the dialog's check boxes and saves it as PNG. The
 * boxes are packed into an options word that is kept in the preferences and reread before each
 * rendering. renderImage draws in passes whose order matters: the fixture pass collects the
 * visible fixtures' groups for the outline and name passes, and the rear view mirrors the picture
 * before the names are drawn so that they stay readable. saveImage then encodes in memory and
 * replaces the chosen file only when everything has been written. The dialog closes after a
 * successful save and otherwise stays open.
 */
#include "export_canvas_widget.h"

#include "export_file_name.h"
#include "label_placer.h"

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/canvas_active_area.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/main_window/window_geometry.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <os/durable_file.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLineF>
#include <QMessageBox>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// Marks an absent reference, both for a fixture's group and for the next fixture on a port.
constexpr unsigned int canvasExportNoId = 0xFFFFFFFF;
// The preference that keeps the options word.
constexpr unsigned int canvasExportPreference = HalcytePreferences::CanvasExportSettings;

struct CanvasExportFixture {
    Archive::ConstObjectPtr<Fixture> fixture;
    Archive::ConstObjectPtr<FixtureTemplate> fixtureTemplate;
    // The fixture's group when it exists; a fixture whose group is missing
    // is drawn as if it were in none.
    Archive::ConstObjectPtr<Group> group;
};

// Looks up a fixture with its template and group. Each pointer may be null in the result: an
// unknown fixture returns at once with all three empty, so callers must test fixture and
// fixtureTemplate before using them.
CanvasExportFixture canvasExportFixture(unsigned int fixtureId)
{
    CanvasExportFixture entry;
    entry.fixture = Archive::ConstObjectPtr<Fixture>(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
    if (!entry.fixture)
        return entry;
    entry.fixtureTemplate = Archive::ConstObjectPtr<FixtureTemplate>(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, entry.fixture->templateId(), Archive::CurrentDatabase));
    unsigned int const groupId = entry.fixture->groupId();
    if (groupId != canvasExportNoId)
        entry.group = Archive::ConstObjectPtr<Group>(
            Archive::get(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase));
    return entry;
}

// A data-link end of the fixture: the point in its own unrotated rectangle,
// turned by its rotation about its position and moved with its group.
QPointF canvasExportLinkEnd(GeometryCache& cache, CanvasExportFixture const& entry, QPointF point)
{
    Fixture const& fixture = *entry.fixture;
    QPointF const origin = fixture.position();
    double const theta = qDegreesToRadians(fixture.rotation());
    double const dx = point.x() - origin.x();
    double const dy = point.y() - origin.y();
    // Turning by 90 degrees about (10, 10) takes (14, 10) to (10, 14), which is clockwise on a
    // canvas whose y axis points down. The group's transform has to follow, since it applies to
    // the fixture as already rotated.
    point = QPointF(origin.x() + dx * std::cos(theta) - dy * std::sin(theta),
                    origin.y() + dx * std::sin(theta) + dy * std::cos(theta));
    if (entry.group)
        point = cache.groupTransform(fixture.groupId()).map(point);
    return point;
}

QPen canvasExportPen(QColor const& colour, int width, Qt::PenStyle style)
{
    QPen pen(QBrush(colour), width, style, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width in image pixels. Otherwise the world transform of 1 / s would
    // thin the lines along with the scene.
    pen.setCosmetic(true);
    return pen;
}

} // namespace

ExportCanvasWidget::ExportCanvasWidget(CanvasActiveArea& activeArea, QWidget* parent)
    : TranslatableWidget(parent)
    , m_activeArea(activeArea)
    , m_formSize(size())
{
    if (HalcytePreferences* const preferences = HalcytePreferences::get())
        m_options = quint32(preferences->value(canvasExportPreference).toInt());
    // The boxes are set before the signal connections below, so loading the stored options does
    // not run toggleGroupNamesCheckBox; the enabled state of the names box is therefore set by
    // hand.
    fixtureOutlineCheckBox->setChecked(m_options & FixtureOutline);
    showRootNodesCheckBox->setChecked(m_options & RootNodes);
    showActiveAreaCheckBox->setChecked(m_options & ActiveArea);
    colourByGroupCheckBox->setChecked(m_options & ColourByGroup);
    showGroupsCheckBox->setChecked(m_options & Groups);
    showGroupNamesCheckBox->setChecked(m_options & GroupNames);
    showTopologyCheckBox->setChecked(m_options & Topology);
    rearViewCheckBox->setChecked(m_options & RearView);
    showGroupNamesCheckBox->setEnabled(showGroupsCheckBox->isChecked());

    connect(showGroupsCheckBox, &QCheckBox::stateChanged, this, &ExportCanvasWidget::toggleGroupNamesCheckBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ExportCanvasWidget::exportCanvas);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Runs after m_formSize has taken the form's original size, so a restored window size does not
    // change the size hint.
    if (VersionedSettings* const settings = VersionedSettings::get())
        restoreWindowGeometry(*settings, this, QStringLiteral("ExportCanvas"), QRect());
    retranslate();
}

ExportCanvasWidget::~ExportCanvasWidget()
{
    if (VersionedSettings* const settings = VersionedSettings::get())
        saveWindowGeometry(*settings, this, QStringLiteral("ExportCanvas"));
}

QSize ExportCanvasWidget::sizeHint() const
{
    return QDialog::sizeHint().expandedTo(m_formSize);
}

void ExportCanvasWidget::retranslate()
{
    setWindowTitle(tr("Export Canvas Image"));
    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Export"));
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Close"));
}

// Unticking the groups also unticks their names, which clears the name bit in the options word.
// Ticking the groups again only enables the names box; the earlier tick does not come back.
void ExportCanvasWidget::toggleGroupNamesCheckBox()
{
    if (!showGroupsCheckBox->isChecked())
        showGroupNamesCheckBox->setChecked(false);
    showGroupNamesCheckBox->setEnabled(showGroupsCheckBox->isChecked());
}

quint32 ExportCanvasWidget::optionsFromCheckBoxes() const
{
    std::pair<QCheckBox const*, Option> const boxes[] = {
        {fixtureOutlineCheckBox, FixtureOutline}, {showActiveAreaCheckBox, ActiveArea},
        {colourByGroupCheckBox, ColourByGroup},   {showGroupsCheckBox, Groups},
        {showGroupNamesCheckBox, GroupNames},     {showTopologyCheckBox, Topology},
        {rearViewCheckBox, RearView},             {showRootNodesCheckBox, RootNodes},
    };
    quint32 options = 0;
    for (auto const& [box, bit] : boxes)
        if (box->isChecked())
            options |= bit;
    return options;
}

// Takes over the current check boxes and stores them; nothing returns to default values. Without a
// preferences object only m_options changes.
void ExportCanvasWidget::resetPreferences()
{
    m_options = optionsFromCheckBoxes();
    if (HalcytePreferences* const preferences = HalcytePreferences::get())
        preferences->setValue(canvasExportPreference, uint(m_options));
}

// A null image from renderImage is not caught here: the encoder in saveImage rejects it, and the
// user sees the error there. A cancelled or failed save leaves the dialog open for another try.
void ExportCanvasWidget::exportCanvas()
{
    resetPreferences();
    QImage const image = renderImage();
    bool const saved = saveImage(image);
    resetPreferences();
    if (saved)
        accept();
}

QImage ExportCanvasWidget::renderImage()
{
    m_options = optionsFromCheckBoxes();
    quint32 const options = m_options;
    GeometryCache* const cache = GeometryCache::get();
    Archive::ConstObjectPtr<CanvasProperties> const properties(Archive::get(Halcyte::canvasPropertiesTag));
    if (!properties || !cache)
        return QImage();
    // s is the number of scene units per image pixel. With a pitch of 4, the scale of 1 / s set
    // below puts scene x = 400 at pixel 100.
    double const s = properties->interpolated ? properties->pixelPitch : 1.0;

    QImage image(properties->capacity.size, QImage::Format_ARGB32);
    // Too large or empty a canvas size gives a null image, on which a painter could not begin.
    if (image.isNull())
        return image;
    // A new QImage holds uninitialised memory, so the whole area must be filled before drawing.
    image.fill(palette().color(QPalette::Current, QPalette::Window));
    int const W = image.width();
    int const H = image.height();

    QPainter painter(&image);
    // A canvas under 80 pixels high computes 0 points: the application
    // font's own size stays.
    int const pointSize = int(double(H / 80) * s);
    // The size is multiplied by s because the world transform divides by it: 800 rows and s = 4
    // give 800 / 80 * 4 = 40 points, which appear as 10 in the image.
    auto const labelFont = [pointSize] {
        QFont font = QApplication::font();
        if (pointSize > 0)
            font.setPointSize(pointSize);
        return font;
    };
    painter.setFont(labelFont());
    QFontMetricsF const metrics(painter.font(), &image);
    painter.setBrush(Qt::white);
    QPen const linePen = canvasExportPen(Qt::black, 1, Qt::SolidLine);
    painter.setPen(linePen);
    // The arrow head starts at the origin and points along +x, with its tip at 2 * a. For 800 rows
    // and s = 4, a is 16 scene units or 4 pixels; below 200 rows the whole-number division makes
    // it 0.
    int const a = int(double(H / 200) * s);
    QPolygon const arrowHead(QVector<QPoint>{QPoint(0, a), QPoint(0, -a), QPoint(2 * a, 0)});
    QTransform const scale = QTransform::fromScale(1 / s, 1 / s);
    painter.setWorldTransform(scale);

    // Without a layer cache this stays empty, and of the passes below only the active area has
    // anything to draw.
    bitvector visible;
    if (LayerCache::exists())
        visible = LayerCache::get()->visibleFixtures;
    // The map sets both the drawing order, by ascending id with later fixtures covering earlier
    // ones, and the possible link targets. A link to a fixture that is not visible is therefore
    // not drawn either.
    std::map<unsigned int, CanvasExportFixture> fixtures;
    for (std::size_t id : make_bitvector_range(visible)) {
        CanvasExportFixture entry = canvasExportFixture(unsigned(id));
        if (entry.fixture && entry.fixtureTemplate)
            fixtures.emplace(unsigned(id), entry);
    }
    // Filled by pass 1 and read by passes 2 and 6, so pass 1 has to run first. A group enters once
    // however many of its fixtures are visible.
    std::map<unsigned int, Archive::ConstObjectPtr<Group>> usedGroups;

    // Pass 1: the fixtures.
    for (auto const& [id, entry] : fixtures) {
        FixtureTemplate const& fixtureTemplate = *entry.fixtureTemplate;
        painter.save();
        if (entry.group) {
            if (options & ColourByGroup) {
                int h = 0, sat = 0, v = 0;
                entry.group->colour().getHsv(&h, &sat, &v);
                // Half the saturation and twice the value give a paler, brighter fill: (120, 200,
                // 100) becomes (120, 100, 200). A value of 200 would double to 400 and is held at
                // 255.
                painter.setBrush(QColor::fromHsv(h, sat / 2, std::min(2 * v, 255), 255));
            }
            // This happens before the root node test, so a group still gets its outline and name
            // when its only visible fixture is a root node that is not drawn.
            usedGroups.emplace(entry.fixture->groupId(), entry.group);
        }
        QTransform const T = cache->fixtureTransform(id, true);
        QRectF const R = cache->fixtureTemplateRect(id);
        double const x = R.left(), y = R.top(), w = R.width(), h = R.height();
        bool const rootNode = fixtureTemplate.fixtureClass() == FixtureClass::RootNode;
        if (!rootNode || (options & RootNodes)) {
            painter.setPen(Qt::NoPen);
            // The corners are mapped through T instead of setting T on the painter, which keeps
            // the 1 / s world transform in force.
            painter.drawPolygon(T.map(QPolygonF(R)));
            if (options & FixtureOutline) {
                painter.setBrush(Qt::black);
                // Four strips, one scene unit thick, lie just outside the rectangle. For (0, 0,
                // 10, 20) the top one is (-1, -1, 12, 1); the overlap at the ends closes the
                // corners.
                QRectF const frame[] = {QRectF(x - 1, y - 1, w + 2, 1), QRectF(x - 1, y - 1, 1, h + 2),
                                        QRectF(x - 1, y + h, w + 2, 1), QRectF(x + w, y - 1, 1, h + 2)};
                for (QRectF const& side : frame)
                    painter.drawPolygon(T.map(QPolygonF(side)));
                double const m = std::min({h, w, m_cornerMarkerLimit * s});
                // Makes the diagonal band below exactly one unit thick: its edges are 0.99 + c =
                // sqrt(2) apart along an axis, which is 1 measured across the diagonal.
                double const c = std::sqrt(2.0) - 0.99;
                painter.drawPolygon(T.map(QPolygonF(QVector<QPointF>{QPointF(x + m + 1, y - 0.99),
                                                                     QPointF(x + m + 1, y + c),
                                                                     QPointF(x + c, y + m + 1),
                                                                     QPointF(x - 0.99, y + m + 1)})));
                // Fills the corner inside the band; its long side coincides with the band's inner
                // edge at m + 0.01. Since the marker sits at the template's own top left corner,
                // it shows how the fixture is turned.
                painter.drawPolygon(T.map(QPolygonF(
                    QVector<QPointF>{QPointF(x, y), QPointF(x + m + 0.01, y), QPointF(x, y + m + 0.01)})));
                int const n = fixtureTemplate.portCount();
                if (rootNode && n > 0) {
                    // Each port gets a share of 20 steps with its circle in the middle. For a
                    // rectangle from 0 to 80 with two ports, step is 2, so circles of diameter 10
                    // are centred at 20 and 60.
                    double const step = h / (20.0 * n);
                    double const d = 5 * step;
                    double const cx = x + w / 2;
                    painter.setRenderHint(QPainter::Antialiasing, true);
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(linePen);
                    for (int k = 0; k < n; ++k) {
                        QPointF const centre = T.map(QPointF(cx, step * (10 + 20 * k)));
                        painter.drawEllipse(QRectF(centre - QPointF(d / 2, d / 2), QSizeF(d, d)));
                    }
                    painter.setRenderHint(QPainter::Antialiasing, false);
                }
            }
        }
        painter.restore();
    }

    // Pass 2: the group outlines.
    if (options & Groups) {
        for (auto const& [groupId, group] : usedGroups) {
            QColor colour = group->colour();
            // Half transparent, so that the fixtures under the line remain visible.
            colour.setAlpha(128);
            painter.setPen(canvasExportPen(colour, 3, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(cache->groupShape(groupId));
        }
    }

    // Pass 3: the data links, with an arrow head half-way.
    if (options & Topology) {
        painter.setPen(linePen);
        for (auto const& [id, entry] : fixtures) {
            FixtureTemplate const& fixtureTemplate = *entry.fixtureTemplate;
            QRectF const L(entry.fixture->position(), cache->fixtureTemplateRect(id).size());
            int const n = fixtureTemplate.portCount();
            for (int j = 0; j <= n; ++j) {
                // The first round handles port 255, which leaves from the template's linkOut
                // point; the others handle the numbered ports. Two ports give 255, 0, 1, and a
                // fixture without ports still gets its 255 link.
                int const port = j == 0 ? 255 : j - 1;
                unsigned int const next = entry.fixture->nextId(quint8(port));
                // A link to a fixture without template (not in the map) is not drawn.
                auto const target = fixtures.find(next);
                if (next == canvasExportNoId || target == fixtures.end())
                    continue;
                QPointF const start =
                    port == 255 ? FixtureTemplate::getTopologyLinkPoint(fixtureTemplate.topologyLinks().linkOut, L,
                                                                        fixtureTemplate.shape(),
                                                                        fixtureTemplate.shapeOrientation())
                                : FixtureTemplate::getTopologyLinkPoint(quint8(port), L);
                QPointF const p = canvasExportLinkEnd(*cache, entry, start);
                FixtureTemplate const& nextTemplate = *target->second.fixtureTemplate;
                QRectF const nextL(target->second.fixture->position(), cache->fixtureTemplateRect(next).size());
                QPointF const q = canvasExportLinkEnd(
                    *cache, target->second,
                    FixtureTemplate::getTopologyLinkPoint(nextTemplate.topologyLinks().linkIn, nextL,
                                                          nextTemplate.shape(), nextTemplate.shapeOrientation()));
                painter.drawLine(p, q);
                painter.save();
                painter.setBrush(Qt::darkGray);
                // The translation comes first, so that the rotation turns the arrow about the
                // middle of the link.
                painter.translate((p + q) / 2);
                // QLineF measures angles counter-clockwise while the painter turns clockwise,
                // hence the sign. A link straight down has angle 270; turning by -270 equals 90
                // clockwise and points the arrow down.
                painter.rotate(-QLineF(p, q).angle());
                painter.drawConvexPolygon(arrowHead);
                painter.restore();
            }
        }
    }

    // Pass 4: the active area.
    if (options & ActiveArea) {
        painter.save();
        painter.setPen(canvasExportPen(Qt::white, 3, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_activeArea.geometry().sceneRect());
        painter.restore();
    }

    // Pass 5: the view from behind. The names come after, so that they read.
    if (options & RearView) {
        // The painter must let go of the image before it is replaced by its mirrored form.
        painter.end();
        // In place: a mirrored copy would be a second image of the canvas's size.
        image = std::move(image).mirrored(true, false);
    }

    // Pass 6: the group names along their outlines' first edges.
    if (options & GroupNames) {
        // The rear view has ended the painter, and begin resets its state. Font and scale must be
        // the same as before, since metrics was measured with that font.
        if (!painter.isActive()) {
            painter.begin(&image);
            painter.setFont(labelFont());
            painter.setWorldTransform(scale);
        }
        // One placer handles all the names of this image, so it must live outside the loop.
        LabelPlacer placer;
        for (auto const& [groupId, group] : usedGroups) {
            QPolygonF const P = cache->groupShape(groupId);
            int const N = P.size();
            // A label needs an edge, that is two points.
            if (N < 2)
                continue;
            int k = 0;
            // Finds the corner nearest to the scene's origin by |x| + |y|; on a tie the first one
            // stays.
            for (int i = 1; i < N; ++i)
                if (std::abs(P[i].x()) + std::abs(P[i].y()) < std::abs(P[k].x()) + std::abs(P[k].y()))
                    k = i;
            // The edge runs from k to k + 1, so the last point cannot start one.
            if (k == N - 1)
                k = 0;
            painter.save();
            QColor const colour = group->colour();
            QColor fill = colour;
            fill.setAlpha(128);
            // Chooses readable text for the group's colour: pure green gives 149 and black text,
            // pure blue gives 29 and white text.
            int const luma = int((299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) * 0.001);
            painter.setPen(luma > 127 ? Qt::black : Qt::white);
            QPointF anchor = P[k];
            double direction = 1;
            if (options & RearView) {
                // The picture is already mirrored, so x becomes W * s - x: with 100 pixels and s =
                // 4, 300 becomes 100. Mirroring also reverses the edge, so the label starts at its
                // other end and still reads from left to right.
                anchor = QPointF(W * s - P[k + 1].x(), P[k + 1].y());
                direction = -1;
            }
            QString const name = Halcyte::groupName(groupId);
            QRectF const box0(0, 0, metrics.horizontalAdvance(name), metrics.height());
            // An edge at 30 degrees turns the label by -30 in the front view and by +30 in the
            // rear view, where the mirrored edge slopes the other way.
            double const alpha = -direction * QLineF(P[k], P[k + 1]).angle();
            // The upright bounding box of the turned label. Its top left corner is generally not
            // the anchor, which is why only the difference between pos and that corner is added to
            // the anchor below.
            QRectF const B = QTransform().rotate(alpha).mapRect(box0).translated(anchor);
            QPointF const pos = placer.place(B);
            painter.translate(anchor + (pos - B.topLeft()));
            painter.rotate(alpha);
            painter.fillRect(box0, fill);
            painter.drawText(box0, name, QTextOption());
            painter.restore();
        }
    }
    // With the rear view on and the names off, the painter has already ended.
    if (painter.isActive())
        painter.end();
    return image;
}

// Returns true only when the file is in place. A cancelled file dialog gives false without a
// message, any later failure gives false after an error box.
bool ExportCanvasWidget::saveImage(QImage const& image)
{
    QString const name = exportFileName(QStringLiteral("%1 %2.png"));
    boost::shared_ptr<MountGuard> guard;
    QString const path = FilePicker::browseForSavePath(this, tr("Export Canvas Image To"), tr("Image files"),
                                                       QStringLiteral("png"), name,
                                                       QStringLiteral("File/LastSceneExport"), &guard, nullptr);
    if (path.isEmpty())
        return false;
    // Written beside the chosen file and moved over it once whole: a failed
    // write (a full disk) leaves a file that was there as it was.
    QString error;
    // Encoding goes to memory first, so an encoder failure is known before anything is created on
    // disk.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    bool written = writer.write(image);
    if (!written)
        error = writer.errorString();
    PartialFile partial = written ? DurableFile::createPartial(path, &error) : PartialFile();
    written = written && partial.isOpen();
    if (written) {
        QFile& file = partial.file();
        // Written until all is out or the system refuses: a short write
        // alone carries no reason, the next one does.
        for (qint64 done = 0; written && done < encoded.size();) {
            qint64 const step = file.write(encoded.constData() + done, encoded.size() - done);
            // Both 0 and -1 count as failure, which also keeps the loop from repeating without
            // progress. After a short write, done moves on and the rest is tried again.
            written = step > 0;
            done += written ? step : 0;
        }
        if (!written)
            error = file.errorString();
        if (written)
            written = DurableFile::commit(partial, path, &error);
        else
            partial.discard();
    }
    // Released after the commit but before the message boxes, which block until the user answers
    // and would otherwise keep it held.
    guard.reset();
    if (written) {
        QMessageBox::information(this, tr("Canvas Image Exported"), tr("The canvas image was exported successfully"),
                                 QMessageBox::Ok);
        return true;
    }
    QMessageBox::critical(this, tr("Canvas Image Export Error"), tr("Failed to export canvas image: %1").arg(error),
                          QMessageBox::Ok);
    return false;
}
