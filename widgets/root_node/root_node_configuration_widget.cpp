/*
 * Edits which sub-devices hang on each port of a root node, held outside the dialog as one flat
 * array of type keys. setFixtureTemplate() builds a device model and a selection model per usable
 * port, and must run before setConfiguration(), which spreads the array over those ports. Adding
 * and deleting change the current port's model, after which the type filter and the permitted
 * count are worked out again. accept() and reset() write the models back into the same array.
 */
#include "root_node_configuration_widget.h"

#include "root_node_port_widget.h"
#include "root_node_sub_devices_model.h"
#include "supported_sub_devices_filter_model.h"
#include "supported_sub_devices_model.h"

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalMapper>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A key with any part all ones names no type.
bool rootNodeKeyIsEmpty(FixTemplateKey const& key)
{
    return key.manufacturerId == 0xFFFF || key.familyId == 0xFF || key.productId == 0xFF;
}

// Sub-display ids 1 to 255 are shared over the ports in equal strides; a
// root node with more ports than ids has no usable ports at all (a stride
// of 0 would put every port on the same entries).
unsigned int rootNodeUsablePorts(FixtureTemplate const& type)
{
    return type.portCount() <= 256 ? type.portCount() : 0;
}

} // namespace

RootNodeConfigurationWidget::RootNodeConfigurationWidget(QWidget* parent)
    : TranslatableWidget<QDialog, Ui::RootNodeConfigurationWidget>(parent)
    , m_supportedModel(new SupportedSubDevicesModel(this))
    , m_filterModel(new SupportedSubDevicesFilterModel(this))
    , m_portArray(new WidgetArray<RootNodePortWidget, QHBoxLayout, QWidget>(portWidgetFrame))
    , m_clickedMapper(new QSignalMapper(this))
    , m_selectionMapper(new QSignalMapper(this))
{
    m_filterModel->setSourceModel(m_supportedModel);
    typeEdit->setModel(m_filterModel);
    portFrameLayout->addWidget(m_portArray);
    m_portArray->resize(0u);
    countEdit->installEventFilter(this);

    connect(typeEdit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RootNodeConfigurationWidget::typeChanged);
    // The mappers turn a signal of a port's widget or selection model into that port's number, so
    // one slot serves all ports.
    connect(m_clickedMapper, &QSignalMapper::mappedInt, this,
            &RootNodeConfigurationWidget::setCurrentPort);
    connect(m_selectionMapper, &QSignalMapper::mappedInt, this,
            &RootNodeConfigurationWidget::setDeviceSelection);
    connect(addButton, &QPushButton::clicked, this, &RootNodeConfigurationWidget::addDevices);
    connect(deleteButton, &QPushButton::clicked, this, &RootNodeConfigurationWidget::deleteSelected);
    connect(clearAllPortsButton, &QPushButton::clicked, this, &RootNodeConfigurationWidget::clearAllPorts);
    connect(resetButton, &QToolButton::clicked, this, &RootNodeConfigurationWidget::reset);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &RootNodeConfigurationWidget::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &RootNodeConfigurationWidget::reject);
    // No port exists yet, so this leaves the count field and Add disabled.
    validateAddWidgets();
}

RootNodeConfigurationWidget::~RootNodeConfigurationWidget() = default;

int RootNodeConfigurationWidget::exec()
{
    return QDialog::exec();
}

// Null for a number outside the ports, including the -1 that stands for no current port; callers
// test for null instead of checking the range.
RootNodeSubDevicesModel* RootNodeConfigurationWidget::portModel(int port) const
{
    return port >= 0 && port < portCount() ? m_ports[std::size_t(port)].model : nullptr;
}

QItemSelectionModel* RootNodeConfigurationWidget::portSelectionModel(int port) const
{
    return port >= 0 && port < portCount() ? m_ports[std::size_t(port)].selection : nullptr;
}

RootNodePortWidget* RootNodeConfigurationWidget::portWidget(int port) const
{
    return m_portArray->widget(port);
}

void RootNodeConfigurationWidget::setFixtureTemplate(FixtureTemplate const* fixtureTemplate)
{
    m_supportedModel->setFixtureTemplate(fixtureTemplate);
    m_filterModel->setFilterEnabled(false);
    if (typeEdit->count() > 0)
        typeEdit->setCurrentIndex(0);
    m_supportedSubDevices.clear();
    unsigned int ports = 0;
    if (fixtureTemplate) {
        m_supportedSubDevices = fixtureTemplate->supportedSubDevices();
        ports = rootNodeUsablePorts(*fixtureTemplate);
    }
    while (m_ports.size() > ports) {
        // The selection model refers to the device model, so it goes first.
        delete m_ports.back().selection;
        delete m_ports.back().model;
        m_ports.pop_back();
    }
    m_ports.resize(ports);
    m_portArray->resize(ports);
    if (ports == 0) {
        setCurrentPort(-1);
        return;
    }
    // No port may hold more devices than its stride of entries, or its rows
    // would run into the next port's.
    unsigned int const stride = 256 / ports;
    // With 4 ports the stride is 64, so a template allowing 100 devices per port is held to 64,
    // and one allowing 20 stays at 20.
    unsigned int const perPort = std::min<unsigned int>(fixtureTemplate->maximumDevicesPerPort(), stride);
    // Counts down the entries still to be given out, so the ports' limits together never exceed
    // the array; later ports may get less, down to 0.
    unsigned int remaining = entryCount;
    for (unsigned int i = 0; i < ports; ++i) {
        Port& port = m_ports[i];
        delete port.selection;
        delete port.model;
        port.model = new RootNodeSubDevicesModel(this);
        port.model->setMaximumDevices(std::min(remaining, perPort));
        port.model->setMaximumPixels(fixtureTemplate->maximumPixelsPerPort());
        port.selection = new QItemSelectionModel(port.model, this);
        remaining = remaining > perPort ? remaining - perPort : 0;
        RootNodePortWidget* const widget = m_portArray->widget(int(i));
        widget->setTitle(tr("Port %1").arg(i + 1));
        widget->setModel(port.model, port.selection);
        // A port widget may already be connected from an earlier template. Unique connections keep
        // one click from being mapped twice; the selection model is new each time and needs no
        // such care.
        m_clickedMapper->removeMappings(widget);
        connect(widget, &RootNodePortWidget::clicked, m_clickedMapper, qOverload<>(&QSignalMapper::map),
                Qt::UniqueConnection);
        m_clickedMapper->setMapping(widget, int(i));
        connect(port.selection, &QItemSelectionModel::selectionChanged, m_selectionMapper,
                qOverload<>(&QSignalMapper::map));
        m_selectionMapper->setMapping(port.selection, int(i));
    }
    // A fresh port 0 after a second template must become current again.
    m_currentPort = -2;
    setCurrentPort(0);
}

void RootNodeConfigurationWidget::setName(QString const& name, QString const& defaultName)
{
    if (!defaultName.isEmpty()) {
        // A name equal to the default is shown as an empty field with the default as placeholder,
        // and getName() reads the placeholder back. Without a default the field is cleared and
        // disabled, and the name passed in is not used.
        nameEdit->setText(name == defaultName ? QString() : name);
        nameEdit->setPlaceholderText(defaultName);
        nameEdit->setEnabled(true);
    } else {
        nameEdit->clear();
        nameEdit->setPlaceholderText(QString());
        nameEdit->setEnabled(false);
    }
}

QString RootNodeConfigurationWidget::getName() const
{
    QString const text = nameEdit->text();
    return text.isEmpty() ? nameEdit->placeholderText() : text;
}

void RootNodeConfigurationWidget::setConfiguration(boost::shared_array<FixTemplateKey> const& configuration)
{
    // Copying a shared_array shares its elements, so buildConfiguration() later writes into the
    // caller's array. It must hold at least entryCount keys.
    m_configuration = configuration;
    unsigned int const ports = unsigned(m_ports.size());
    if (configuration && ports > 0) {
        unsigned int const stride = 256 / ports;
        for (unsigned int i = 0; i < unsigned(entryCount); ++i) {
            FixTemplateKey const& key = configuration[i];
            unsigned int const port = i / stride;
            // Empty entries add no row, so gaps between devices are not kept. The division can
            // also leave entries over: with 100 ports the stride is 2, and entries from 200 on
            // belong to no port.
            if (rootNodeKeyIsEmpty(key) || port >= ports)
                continue;
            // A key the template does not support has group -1, which becomes the largest unsigned
            // value here.
            m_ports[port].model->addDevices(1, key, unsigned(groupForKey(key)));
        }
    }
    refreshSubDevicesFilter();
    validateAddWidgets();
}

// Runs on accept() and reset(), so cancelling leaves the caller's array as it was.
void RootNodeConfigurationWidget::buildConfiguration()
{
    if (!m_configuration)
        return;
    // All entries are reset first; otherwise devices deleted in the dialog would survive in
    // entries that no row overwrites.
    for (int i = 0; i < entryCount; ++i)
        m_configuration[i] = FixTemplateKey();
    unsigned int const ports = unsigned(m_ports.size());
    if (ports == 0)
        return;
    unsigned int const stride = 256 / ports;
    for (unsigned int k = 0; k < ports; ++k) {
        RootNodeSubDevicesModel const& model = *m_ports[k].model;
        for (int r = 0; r < model.rowCount(); ++r) {
            FixTemplateKey const key =
                model.index(r).data(RootNodeSubDevicesModel::keyRole).value<FixTemplateKey>();
            // The inverse of the split in setConfiguration(): with 4 ports, row 2 of port 1 goes
            // to entry 1 * 64 + 2 = 66.
            unsigned int const entry = k * stride + unsigned(r);
            if (!rootNodeKeyIsEmpty(key) && entry < unsigned(entryCount))
                m_configuration[entry] = key;
        }
    }
}

int RootNodeConfigurationWidget::groupForKey(FixTemplateKey const& key) const
{
    auto const found = m_supportedSubDevices.find(key);
    return found == m_supportedSubDevices.end() ? -1 : int(found->second);
}

void RootNodeConfigurationWidget::typeChanged(int index)
{
    // -1 means no type is chosen or its template was not found, and blocks adding; 0 is a real
    // type that has no pixels.
    m_typePixels = -1;
    if (index != -1) {
        FixTemplateKey const key = typeEdit->itemData(index, SupportedSubDevicesModel::keyRole).value<FixTemplateKey>();
        // Widened before multiplying, so that the product does not wrap at 32 bits.
        if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(key))
            m_typePixels = qint64(type->horizontalPixels()) * type->verticalPixels();
    }
    validateAddWidgets();
}

// Works out how many devices of the chosen type still fit on the current port. With 5 of 20
// devices used, 15 more fit; with 400 of 1000 pixels used, a type of 150 pixels fits 600 / 150 = 4
// times, so the count runs from 1 to 4.
void RootNodeConfigurationWidget::validateAddWidgets()
{
    RootNodeSubDevicesModel const* const model = portModel(m_currentPort);
    qint64 byDevices = 0;
    qint64 byPixels = 0;
    if (model && m_typePixels >= 0) {
        // Clamped at 0, so a port already over its limit offers nothing instead of a negative
        // count.
        byDevices = std::max<qint64>(qint64(model->maximumDevices()) - model->rowCount(), 0);
        qint64 const freePixels = std::max<qint64>(qint64(model->maximumPixels()) - model->usedPixels(), 0);
        // A type without pixels uses none of the port's pixels: no limit.
        byPixels = m_typePixels == 0 ? byDevices : freePixels / m_typePixels;
    }
    qint64 const n = std::min(byDevices, byPixels);
    if (n >= 1) {
        countEdit->setRange(1, int(n));
        countEdit->setValue(1);
        // Focus and selection let the user type a count and press Enter straight after choosing a
        // type or port.
        countEdit->setFocus(Qt::OtherFocusReason);
        countEdit->selectAll();
    } else {
        countEdit->clear();
    }
    // A disabled field gets no key presses, so Enter cannot add devices either.
    countEdit->setEnabled(n >= 1);
    addButton->setEnabled(n >= 1);
}

void RootNodeConfigurationWidget::setCurrentPort(int port)
{
    if (port == m_currentPort)
        return;
    // Null when no port was current, so there is nothing to unmark.
    if (RootNodePortWidget* const previous = portWidget(m_currentPort)) {
        previous->setSelected(false);
        previous->update();
    }
    m_currentPort = port;
    if (RootNodePortWidget* const current = portWidget(port)) {
        current->setSelected(true);
        current->update();
    }
    refreshSubDevicesFilter();
    validateAddWidgets();
    deleteButton->setEnabled(false);
}

void RootNodeConfigurationWidget::setDeviceSelection(int port)
{
    // The port must become current first: setCurrentPort() switches Delete off on a change, and
    // the line after sets it from the actual selection.
    setCurrentPort(port);
    QItemSelectionModel const* const selection = portSelectionModel(port);
    deleteButton->setEnabled(selection && !selection->selectedIndexes().isEmpty());
}

// A port that already holds devices is offered only types of their common group; an empty port is
// offered all supported types. Run it whenever the current port or its rows change, and before
// validateAddWidgets(), because filtering can change the chosen type.
void RootNodeConfigurationWidget::refreshSubDevicesFilter()
{
    RootNodeSubDevicesModel const* const model = portModel(m_currentPort);
    if (model && model->rowCount() > 0) {
        m_filterModel->setGroup(unsigned(model->commonGroup()));
        m_filterModel->setFilterEnabled(true);
    } else {
        m_filterModel->setFilterEnabled(false);
    }
}

void RootNodeConfigurationWidget::addDevices()
{
    RootNodeSubDevicesModel* const model = portModel(m_currentPort);
    // Enter in the count field comes here without passing the Add button, so the conditions are
    // checked again.
    if (typeEdit->currentIndex() == -1 || !model)
        return;
    FixTemplateKey const key = typeEdit->currentData(SupportedSubDevicesModel::keyRole).value<FixTemplateKey>();
    model->addDevices(unsigned(countEdit->value()), key, unsigned(groupForKey(key)));
    refreshSubDevicesFilter();
    validateAddWidgets();
    portSelectionModel(m_currentPort)->clearSelection();
}

void RootNodeConfigurationWidget::deleteSelected()
{
    RootNodeSubDevicesModel* const model = portModel(m_currentPort);
    if (!model)
        return;
    // The rows are collected before anything is removed, because each removal also changes the
    // selection.
    QModelIndexList selected = portSelectionModel(m_currentPort)->selectedIndexes();
    std::vector<int> rows;
    for (QModelIndex const& index : selected)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    int removed = 0;
    for (int row : rows) {
        // Every earlier removal has moved the later rows up by one. For rows 1, 3 and 4 the calls
        // remove 1, 2 and 2. This needs ascending order and each row listed once.
        model->removeRows(row - removed, 1);
        ++removed;
    }
    refreshSubDevicesFilter();
    validateAddWidgets();
}

void RootNodeConfigurationWidget::clearAllPorts()
{
    for (Port const& port : m_ports)
        port.model->clear();
    refreshSubDevicesFilter();
    validateAddWidgets();
    // QItemSelectionModel emits no selectionChanged when its model is reset, so Delete is switched
    // off here directly.
    deleteButton->setEnabled(false);
}

void RootNodeConfigurationWidget::reset()
{
    // An empty field makes getName() fall back to the default name.
    nameEdit->clear();
    clearAllPorts();
    // With the ports emptied, this blanks the shared array; the separate result code lets the
    // caller tell a reset from OK.
    buildConfiguration();
    done(resetResult);
}

void RootNodeConfigurationWidget::accept()
{
    // The array is written before done() ends exec(), so the caller finds it complete.
    buildConfiguration();
    done(QDialog::Accepted);
}

bool RootNodeConfigurationWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == countEdit && event->type() == QEvent::KeyPress) {
        int const key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addDevices();
            // Consumes the key; passed on, Enter would reach the dialog and could press its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}
