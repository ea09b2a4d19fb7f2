#pragma once

#include <QIdentityProxyModel>

// Passes the language list through, without the names while text is hidden
// (the flags alone remain). GUI thread only.
class LanguageProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit LanguageProxyModel(QObject* parent = nullptr);
    ~LanguageProxyModel() override;

    void setTextVisible(bool visible);
    bool isTextVisible() const { return m_textVisible; }

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

private:
    bool m_textVisible = true;
};
