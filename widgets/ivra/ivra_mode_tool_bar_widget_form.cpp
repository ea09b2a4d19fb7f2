/*
 * Builds the tool bar's child widgets and places them in one grid, then fills in their texts in a
 * separate step that can be repeated when the language changes. Three helpers make the lines, bold
 * labels and buttons, and a table drives the sixteen label and button pairs. setupUi must run
 * before retranslateUi, which writes through the pointers setupUi sets. Column numbers tie the
 * parts together: lines stand in columns 1, 8, 11 and 19, and the groups fill the columns between
 * and after them.
 */
#include "ivra_mode_tool_bar_widget_form.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

namespace Ui {

namespace {

// The form is the parent and deletes the line; the caller still has to add it to the grid. The
// object name must be plain Latin-1 text.
QFrame* ivraToolBarLine(QWidget* form, char const* name)
{
    auto* line = new QFrame(form);
    line->setObjectName(QString::fromLatin1(name));
    line->setMinimumSize(6, 0);
    // Fixed width, while the height may grow beyond the minimum, so the line can follow the three
    // rows it spans.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    policy.setHorizontalStretch(6);
    line->setSizePolicy(policy);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* ivraToolBarLabel(QWidget* form, char const* name, Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter)
{
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    // Works on a copy of the font, since a label's font changes only through setFont.
    QFont bold = label->font();
    bold.setWeight(75);
    label->setFont(bold);
    label->setAlignment(alignment);
    return label;
}

QToolButton* ivraToolBarButton(QWidget* form, char const* name)
{
    auto* button = new QToolButton(form);
    button->setObjectName(QString::fromLatin1(name));
    // A starting size only; the tool bar widget sets a display-scaled size afterwards.
    button->setIconSize(QSize(32, 32));
    return button;
}

} // namespace

// Creates the widgets without any text. Call it once per form, as it installs the form's layout
// and overwrites the member pointers.
void IvraModeToolBarWidget::setupUi(QWidget* form)
{
    // A name the form already has is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("IvraModeToolBarWidget"));
    form->resize(550, 96);
    // Passing the form as parent installs the grid as its layout.
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(1);
    gridLayout->setContentsMargins(4, 4, 4, 4);

    // Row 0 holds nothing but this spacer, which can grow in height and so takes up spare space
    // above the three used rows.
    gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 20);
    line_4 = ivraToolBarLine(form, "line_4");
    // The last four numbers are row, column, row span and column span: this line starts in row 1,
    // column 1 and runs down through rows 1 to 3.
    gridLayout->addWidget(line_4, 1, 1, 3, 1);
    label_14 = ivraToolBarLabel(form, "label_14");
    // Spans columns 2 to 7, the six seam buttons from the table below.
    gridLayout->addWidget(label_14, 1, 2, 1, 6);
    line = ivraToolBarLine(form, "line");
    gridLayout->addWidget(line, 1, 8, 3, 1);
    label_15 = ivraToolBarLabel(form, "label_15");
    gridLayout->addWidget(label_15, 1, 9, 1, 2);
    line_2 = ivraToolBarLine(form, "line_2");
    gridLayout->addWidget(line_2, 1, 11, 3, 1);

    // Made without a parent; addLayout hands it to the grid further down. Its widgets have the
    // form as parent from the start.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(8);
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Only the left margin is to change, so the other three are read first and passed back as they
    // are. A null pointer skips the value that is not needed.
    horizontalLayout->getContentsMargins(nullptr, &top, &right, &bottom);
    horizontalLayout->setContentsMargins(0, top, right, bottom);
    arrowLeftLabel = new QLabel(form);
    arrowLeftLabel->setObjectName(QStringLiteral("arrowLeftLabel"));
    horizontalLayout->addWidget(arrowLeftLabel);
    colourBackLabel = ivraToolBarLabel(form, "colourBackLabel", Qt::AlignLeft | Qt::AlignVCenter);
    // Shared by the two outer captions. Equal stretch on both sides shares the spare width evenly
    // around the middle heading, which has no stretch of its own.
    QSizePolicy stretched(QSizePolicy::Preferred, QSizePolicy::Preferred);
    stretched.setHorizontalStretch(1);
    colourBackLabel->setSizePolicy(stretched);
    horizontalLayout->addWidget(colourBackLabel);
    label_17 = ivraToolBarLabel(form, "label_17");
    horizontalLayout->addWidget(label_17);
    colourNextLabel = ivraToolBarLabel(form, "colourNextLabel", Qt::AlignRight | Qt::AlignVCenter);
    colourNextLabel->setSizePolicy(stretched);
    horizontalLayout->addWidget(colourNextLabel);
    arrowRightLabel = new QLabel(form);
    arrowRightLabel->setObjectName(QStringLiteral("arrowRightLabel"));
    arrowRightLabel->setMinimumSize(0, 0);
    arrowRightLabel->setScaledContents(false);
    horizontalLayout->addWidget(arrowRightLabel);
    // The nested row acts as the heading of the seven colour buttons, spanning columns 12 to 18.
    gridLayout->addLayout(horizontalLayout, 1, 12, 1, 7);

    line_3 = ivraToolBarLine(form, "line_3");
    gridLayout->addWidget(line_3, 1, 19, 3, 1);
    label_19 = ivraToolBarLabel(form, "label_19");
    gridLayout->addWidget(label_19, 1, 20);

    // Holds references to the member pointers, so the loop below can store the new widgets in the
    // members even though the table itself is const.
    struct Column {
        QLabel*& label;
        char const* labelName;
        QToolButton*& button;
        char const* buttonName;
        int column;
    };
    // The column numbers skip 8, 11 and 19, where the lines stand. Moving a group means changing
    // the heading spans and line columns above as well.
    Column const columns[] = {
        {allSeamsLabel, "allSeamsLabel", allSeamsButton, "allSeamsButton", 2},
        {horizontalSeamsLabel, "horizontalSeamsLabel", horizontalSeamsButton, "horizontalSeamsButton", 3},
        {verticalSeamsLabel, "verticalSeamsLabel", verticalSeamsButton, "verticalSeamsButton", 4},
        {allEdgeSeamsLabel, "allEdgeSeamsLabel", allEdgeSeamsButton, "allEdgeSeamsButton", 5},
        {horizontalEdgeSeamsLabel, "horizontalEdgeSeamsLabel", horizontalEdgeSeamsButton, "horizontalEdgeSeamsButton", 6},
        {verticalEdgeSeamsLabel, "verticalEdgeSeamsLabel", verticalEdgeSeamsButton, "verticalEdgeSeamsButton", 7},
        {smallModulesLabel, "smallModulesLabel", smallModulesButton, "smallModulesButton", 9},
        {largeModulesLabel, "largeModulesLabel", largeModulesButton, "largeModulesButton", 10},
        {whiteLabel, "whiteLabel", whiteButton, "whiteButton", 12},
        {redLabel, "redLabel", redButton, "redButton", 13},
        {greenLabel, "greenLabel", greenButton, "greenButton", 14},
        {blueLabel, "blueLabel", blueButton, "blueButton", 15},
        {cyanLabel, "cyanLabel", cyanButton, "cyanButton", 16},
        {magentaLabel, "magentaLabel", magentaButton, "magentaButton", 17},
        {yellowLabel, "yellowLabel", yellowButton, "yellowButton", 18},
        {videoLabel, "videoLabel", videoButton, "videoButton", 20},
    };
    for (Column const& column : columns) {
        // Fills the member through the reference. The white entry, for example, puts its label at
        // row 2, column 12 and its button below it at row 3, column 12.
        column.label = ivraToolBarLabel(form, column.labelName);
        gridLayout->addWidget(column.label, 2, column.column);
        column.button = ivraToolBarButton(form, column.buttonName);
        gridLayout->addWidget(column.button, 3, column.column);
    }
    // Can grow in width in column 0, left of the first line, and so takes up spare width there.
    gridLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
}

// Writes only texts, so it can be called again after each language change.
void IvraModeToolBarWidget::retranslateUi(QWidget* form)
{
    // This class is not a QObject and has no tr() of its own. The context string is part of the
    // lookup key, so changing it would lose the existing translations.
    auto const tr = [](char const* text) { return QCoreApplication::translate("IvraModeToolBarWidget", text); };
    form->setWindowTitle(QString());
    label_14->setText(tr("Seams"));
    label_15->setText(tr("Colour"));
    // The tool bar widget's own retranslate() replaces this text.
    colourBackLabel->setText(tr("Ctrl+Space"));
    label_17->setText(tr("Display Colour"));
    colourNextLabel->setText(tr("Space"));
    label_19->setText(tr("Video"));
    // These texts only name the keys; nothing here binds them, so they have to be kept in step
    // with the actions' shortcuts by hand.
    allSeamsLabel->setText(tr("F1"));
    horizontalSeamsLabel->setText(tr("F2"));
    verticalSeamsLabel->setText(tr("F3"));
    allEdgeSeamsLabel->setText(tr("F4"));
    horizontalEdgeSeamsLabel->setText(tr("F5"));
    verticalEdgeSeamsLabel->setText(tr("F6"));
    smallModulesLabel->setText(tr("F7"));
    largeModulesLabel->setText(tr("F8"));
    whiteLabel->setText(tr("A"));
    redLabel->setText(tr("S"));
    greenLabel->setText(tr("D"));
    blueLabel->setText(tr("F"));
    cyanLabel->setText(tr("G"));
    magentaLabel->setText(tr("H"));
    yellowLabel->setText(tr("J"));
    videoLabel->setText(tr("Tab"));
}

} // namespace Ui
