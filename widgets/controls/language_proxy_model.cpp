/*
 * Answers the display role with an empty value while text is hidden and passes other roles on, so
 * icons and stored codes stay available.
 */
#include "language_proxy_model.h"

LanguageProxyModel::LanguageProxyModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

LanguageProxyModel::~LanguageProxyModel() = default;

void LanguageProxyModel::setTextVisible(bool visible)
{
    if (visible == m_textVisible)
        return;
    m_textVisible = visible;
    int const rows = rowCount();
    // An empty model has no last row to name, so nothing is announced.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0));
}

QVariant LanguageProxyModel::data(QModelIndex const& index, int role) const
{
    if (role == Qt::DisplayRole && !m_textVisible)
        return QVariant();
    return QIdentityProxyModel::data(index, role);
}
