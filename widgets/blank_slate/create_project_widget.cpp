#include "create_project_widget.h"

#include "cable_redundancy_edit_widget.h"

#include <widgets/controls/canvas_capacity_widget.h>

#include <appengine/files/file_picker.h>
#include <appengine/project_management_delegate.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <models/canvas/canvas_capacity_model.h>
#include <os/file_system.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/models/project_library.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

namespace {

QString const LastProjectKey = QStringLiteral("File/LastProject");

QString projectSuffix()
{
    return Halcyte::fileSuffix(FileType::Project);
}

// The platform list's entries, in the order offered.
Platform const OfferedPlatforms[] = {Platform::W6, Platform::Q7, Platform::J4, Platform::X9, Platform::KV70};

} // namespace

CreateProjectWidget::CreateProjectWidget(ProjectManagementDelegate& delegate, QWidget* parent)
    : TranslatableWidget(parent)
    , m_delegate(delegate)
{
    for (QLabel* heading : {platformHeading, projectHeading, canvasHeading, ivraHeading, redundancyHeading})
        heading->setProperty("label_style", 1);

    for (Platform platform : OfferedPlatforms)
        platformEdit->addItem(Halcyte::getPlatformString(platform), unsigned(platform));
    connect(platformEdit, QOverload<int>::of(&QComboBox::activated), this, &CreateProjectWidget::onPlatformChanged);

    connect(nameEdit, &QLineEdit::textChanged, this, &CreateProjectWidget::onNameChange);
    directoryEdit->setText(FilePicker::getDefaultBrowsePath(LastProjectKey, true, true));

    connect(browseButton, &QPushButton::clicked, this, &CreateProjectWidget::onBrowseClicked);
    connect(canvasSizeEdit, QOverload<int>::of(&QComboBox::activated), this, &CreateProjectWidget::setCanvasSize);
    canvasCapacityWidget->hide();
    connect(canvasCapacityWidget, &CanvasCapacityWidget::capacityChanged, this,
            &CreateProjectWidget::setCanvasCapacity);

    connect(lowLatencyEdit, &QCheckBox::toggled, this, [this](bool on) { m_data.lowLatency = on; });
    connect(enableHdrEdit, &QCheckBox::toggled, this, [this](bool on) { m_data.hdrEnabled = on; });
    connect(enableSeamCorrectionBox, &QCheckBox::toggled, this, [this](bool on) { m_data.seamCorrectionEnabled = on; });
    connect(enableModuleCorrectionBox, &QCheckBox::toggled, this,
            [this](bool on) { m_data.moduleCorrectionEnabled = on; });

    m_cableRedundancyEdit = new CableRedundancyEditWidget(cableRedundancyContainer);
    cableRedundancyContainer->layout()->addWidget(m_cableRedundancyEdit);
    connect(m_cableRedundancyEdit, &CableRedundancyEditWidget::enabledLoopsChanged, this,
            [this](uint mask) { m_data.enabledLoops = mask; });

    failoverEdit->addSegment(tr("Off", "Failover default state"), 0u);
    failoverEdit->addSegment(tr("Primary"), 1u);
    failoverEdit->addSegment(tr("Backup"), 2u);
    connect(failoverEdit, &SegmentedControl::currentIndexChanged, this,
            [this](int index) { m_data.failoverDefaultState = quint8(failoverEdit->data(index).toUInt()); });

    connect(createButton, &QPushButton::clicked, this, &CreateProjectWidget::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CreateProjectWidget::reject);

    setTabOrder(platformEdit, nameEdit);
    setTabOrder(nameEdit, directoryEdit);
    setTabOrder(directoryEdit, browseButton);
    setTabOrder(browseButton, canvasSizeEdit);
    QWidget* last = canvasCapacityWidget->setChildTabOrder(canvasSizeEdit);
    setTabOrder(last, lowLatencyEdit);
    setTabOrder(lowLatencyEdit, enableSeamCorrectionBox);
    setTabOrder(enableSeamCorrectionBox, enableModuleCorrectionBox);
    setTabOrder(enableModuleCorrectionBox, enableHdrEdit);
    setTabOrder(enableHdrEdit, failoverEdit);
    setTabOrder(failoverEdit, createButton);
    setTabOrder(createButton, cancelButton);
}

// The capacity model goes first; the size list hears of it and lets go.
CreateProjectWidget::~CreateProjectWidget() = default;

PlatformDefinition const* CreateProjectWidget::currentDefinition() const
{
    if (m_configuration) {
        if (auto definition = m_configuration->platformDefinition())
            return definition.get();
    }
    return m_offline ? m_chosenDefinition.get() : nullptr;
}

void CreateProjectWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    // The previous configuration's definition stays alive until the new
    // platform has replaced the capacity model that reads it.
    std::shared_ptr<PlatformConfiguration> const previous = m_configuration;
    m_configuration = configuration;
    if (!m_configuration) {
        m_offline = true;
        int const index = platformEdit->findData(unsigned(Platform::KV70));
        platformEdit->setCurrentIndex(index);
        onPlatformChanged(index);
        return;
    }
    m_offline = m_configuration->isOffline();
    platformContainer->setVisible(m_offline);
    locationLabel->setVisible(m_offline);
    directoryEdit->setVisible(m_offline);
    browseButton->setVisible(m_offline);
    if (auto definition = m_configuration->platformDefinition())
        setPlatformDefinition(*definition);
}

void CreateProjectWidget::onPlatformChanged(int index)
{
    auto const code = static_cast<Platform>(platformEdit->itemData(index).toUInt());
    std::shared_ptr<PlatformDefinition> const previous = std::move(m_chosenDefinition);
    m_chosenDefinition = createPlatformDefinition(code);
    if (m_chosenDefinition)
        setPlatformDefinition(*m_chosenDefinition);
}

void CreateProjectWidget::setPlatformDefinition(PlatformDefinition const& definition)
{
    m_appliedDefinition = &definition;
    m_data.platform = quint8(definition.getPlatform());
    {
        QSignalBlocker const blocker(platformEdit);
        platformEdit->setCurrentIndex(platformEdit->findData(unsigned(definition.getPlatform())));
    }
    {
        QSignalBlocker const blocker(canvasSizeEdit);
        auto model = std::make_unique<CanvasCapacityModel>(definition);
        canvasSizeEdit->setModel(model.get());
        m_capacityModel = std::move(model);
        m_nominalCapacity = definition.getNominalCanvasCapacity();
        canvasSizeEdit->setCurrentIndex(
            canvasSizeEdit->findData(QVariant::fromValue(m_nominalCapacity), CanvasCapacityModel::CapacityRole));
    }
    canvasCapacityWidget->setPlatformDefinition(definition);
    m_cableRedundancyEdit->setPlatformDefinition(definition);
    applyWarningText();

    using PD = PlatformDefinition;
    lowLatencyEdit->setVisible(definition.hasCapability(PD::LowLatencyMode));
    enableHdrEdit->setVisible(definition.hasCapability(PD::Hdr));
    cableRedundancyContainer->setVisible(definition.hasCapability(PD::CableRedundancy));
    failoverContainer->setVisible(definition.hasCapability(PD::Failover));
    redundancyContainer->setVisible(definition.hasCapability(PD::CableRedundancy)
                                    || definition.hasCapability(PD::Failover));
    nameContainer->show();
    colourCorrectionContainer->show();
    reset(true);
}

void CreateProjectWidget::applyWarningText()
{
    QString const warning = m_appliedDefinition
                                ? m_appliedDefinition->getDisplayString(
                                      PlatformDefinition::DisplayString::NonNominalCanvasEnforcesLowLatency)
                                : QString();
    if (!warning.isEmpty())
        canvasSizeWarningLabel->setText(warning);
    canvasSizeWarningLabel->setVisible(!warning.isEmpty());
}

void CreateProjectWidget::reset(bool keepName)
{
    m_nameGiven = false;
    m_data.name.clear();
    m_defaultName = QStringLiteral("%1 Project %2")
                        .arg(Halcyte::getPlatformString(static_cast<Platform>(m_data.platform)),
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")));
    {
        QSignalBlocker const blocker(nameEdit);
        nameEdit->setPlaceholderText(m_defaultName);
        if (!keepName)
            nameEdit->clear();
        nameEdit->setFocus();
    }

    m_data.capacity = m_nominalCapacity;
    int const row = canvasSizeEdit->findData(QVariant::fromValue(m_data.capacity), CanvasCapacityModel::CapacityRole);
    {
        QSignalBlocker const blocker(canvasSizeEdit);
        if (row >= 0)
            canvasSizeEdit->setCurrentIndex(row);
    }
    canvasCapacityWidget->setCanvasCapacity(m_data.capacity);
    canvasCapacityWidget->setVisible(row < 0);
    refreshLowLatencyWidget();

    for (auto [box, flag] : {std::pair<QCheckBox*, bool>{enableSeamCorrectionBox, m_data.seamCorrectionEnabled},
                             {enableModuleCorrectionBox, m_data.moduleCorrectionEnabled},
                             {enableHdrEdit, m_data.hdrEnabled}}) {
        QSignalBlocker const blocker(box);
        box->setChecked(flag);
    }

    m_data.enabledLoops = 0;
    {
        QSignalBlocker const blocker(m_cableRedundancyEdit);
        m_cableRedundancyEdit->reset();
    }

    m_data.failoverDefaultState = 0;
    {
        QSignalBlocker const blocker(failoverEdit);
        failoverEdit->setCurrentIndex(failoverEdit->findData(0u));
    }
}

void CreateProjectWidget::setCanvasSize(int index)
{
    QVariant const data = canvasSizeEdit->itemData(index, CanvasCapacityModel::CapacityRole);
    bool const custom = !data.isValid();
    canvasCapacityWidget->setVisible(custom);
    if (custom) {
        QSize const size = m_data.capacity.size;
        m_data.capacity.setCustomSize(size);
        canvasCapacityWidget->setCanvasCapacity(m_data.capacity);
        refreshLowLatencyWidget();
        canvasCapacityWidget->setFocus();
        return;
    }
    m_data.capacity = data.value<CanvasCapacity>();
    canvasCapacityWidget->setCanvasCapacity(m_data.capacity);
    refreshLowLatencyWidget();
}

void CreateProjectWidget::setCanvasCapacity(CanvasCapacity const& capacity)
{
    m_data.capacity = capacity;
    canvasCapacityWidget->setCanvasCapacity(capacity);
    refreshLowLatencyWidget();
}

void CreateProjectWidget::refreshLowLatencyWidget()
{
    bool const forced = m_data.capacity != m_nominalCapacity;
    QSignalBlocker const blocker(lowLatencyEdit);
    lowLatencyEdit->setEnabled(!forced);
    lowLatencyEdit->setChecked(forced || m_data.lowLatency);
}

void CreateProjectWidget::onNameChange()
{
    m_nameGiven = true;
}

void CreateProjectWidget::onBrowseClicked()
{
    QString start = getPath();
    if (start.isEmpty())
        start = FilePicker::getDefaultBrowsePath(LastProjectKey, true, false);
    QString const suffix = projectSuffix();

    QFileDialog dialog(nullptr, tr("New Project"), start, QStringLiteral("Project files (*.%1)").arg(suffix));
    dialog.setObjectName(QStringLiteral("newProjectDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().front();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix() != suffix)
        path += QLatin1Char('.') + suffix;

    QFileInfo const chosen(path);
    {
        QSignalBlocker const nameBlocker(nameEdit);
        QSignalBlocker const folderBlocker(directoryEdit);
        nameEdit->setText(chosen.fileName());
        directoryEdit->setText(chosen.absolutePath());
    }
    QSettings().setValue(LastProjectKey, chosen.absoluteFilePath());
    m_nameGiven = true;
}

QString CreateProjectWidget::getPath() const
{
    QString name = nameEdit->text().isEmpty() ? m_defaultName : nameEdit->text();
    FileSystem::cleanFileName(name);
    if (name.isEmpty())
        return QString();
    QString const suffix = projectSuffix();
    if (QFileInfo(name).suffix() != suffix)
        name += QLatin1Char('.') + suffix;
    if (m_offline)
        return directoryEdit->text() + QLatin1Char('/') + name;
    return name;
}

int CreateProjectWidget::canCreateProject() const
{
    if (getPath().isEmpty())
        return NameMissing;
    if (m_offline && directoryEdit->text().isEmpty())
        return LocationMissing;
    if (canvasCapacityWidget->heightWarning())
        return TooTall;
    if (!canvasCapacityWidget->isCanvasCapacityValid())
        return TooManyPixels;
    return Ready;
}

bool CreateProjectWidget::validate()
{
    int const code = canCreateProject();
    if (code != Ready) {
        QString text;
        switch (code) {
        case LocationMissing:
            text = tr("The project location has not been specified.");
            break;
        case NameMissing:
            text = tr("The project name has not been specified.");
            break;
        case TooManyPixels:
            text = tr("The canvas size cannot exceed %1 pixels.")
                       .arg(m_locale.toString(canvasCapacityWidget->maxPixelCount()));
            break;
        case TooTall:
            text = tr("The canvas height cannot exceed %1 pixels.")
                       .arg(m_locale.toString(canvasCapacityWidget->maxUllHeight()));
            break;
        default:
            text = tr("Unknown error.");
            break;
        }
        QMessageBox box(this);
        box.setObjectName(QStringLiteral("cannotCreateBox"));
        box.setWindowTitle(tr("Cannot create project"));
        box.setText(text);
        box.exec();
        switch (code) {
        case LocationMissing:
            nameEdit->setFocus();
            break;
        case NameMissing:
            browseButton->click();
            break;
        case TooManyPixels:
        case TooTall:
            canvasCapacityWidget->setFocus();
            break;
        default:
            break;
        }
        return false;
    }

    if (!m_nameGiven)
        return true;

    QString const path = getPath();
    bool exists = false;
    if (m_offline) {
        exists = QFileInfo::exists(path);
    } else {
        ProjectLibrary const* library = ProjectLibrary::instance();
        exists = library && library->projectExists(QFileInfo(path).fileName());
    }
    if (!exists) {
        m_nameGiven = false;
        return true;
    }

    QMessageBox box(this);
    box.setObjectName(QStringLiteral("overwriteBox"));
    box.setText(tr("%1 already exists.").arg(path));
    box.setWindowTitle(tr("Project already exists"));
    box.setInformativeText(tr("Do you want to overwrite it?"));
    QPushButton* overwrite = box.addButton(tr("Overwrite"), QMessageBox::YesRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() != overwrite) {
        nameEdit->setFocus();
        return false;
    }
    m_nameGiven = false;
    return true;
}

void CreateProjectWidget::accept()
{
    if (!validate())
        return;
    m_data.name = getPath();
    m_delegate.createProject(m_data);
    reset(false);
    emit accepted();
}

void CreateProjectWidget::reject()
{
    reset(false);
    emit rejected();
}

void CreateProjectWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        reset(false);
        emit rejected();
        return;
    default:
        event->ignore();
        return;
    }
}

void CreateProjectWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    nameEdit->setFocus();
}

void CreateProjectWidget::retranslate()
{
    if (PlatformDefinition const* definition = currentDefinition())
        m_cableRedundancyEdit->retranslate(*definition);
    if (m_capacityModel && m_capacityModel->rowCount() > 0)
        emit m_capacityModel->dataChanged(m_capacityModel->index(0, 0),
                                          m_capacityModel->index(m_capacityModel->rowCount() - 1, 0),
                                          {Qt::DisplayRole});
    failoverEdit->setText(failoverEdit->findData(0u), tr("Off"));
    failoverEdit->setText(failoverEdit->findData(1u), tr("Primary"));
    failoverEdit->setText(failoverEdit->findData(2u), tr("Backup"));
    // The form's own texts have just put back the generic canvas warning.
    applyWarningText();
}
