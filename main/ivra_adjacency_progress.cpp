/*
 * Keeps one process-wide dialog factory in a function-local static, built on first use, so
 * setFactory() can run at any moment; create() gives null while it is empty.
 */
#include "ivra_adjacency_progress.h"

namespace {

IvraAdjacencyProgress::Factory& ivraAdjacencyProgressFactory()
{
    static IvraAdjacencyProgress::Factory factory;
    return factory;
}

} // namespace

IvraAdjacencyProgress::~IvraAdjacencyProgress() = default;

void IvraAdjacencyProgress::setFactory(Factory factory)
{
    ivraAdjacencyProgressFactory() = std::move(factory);
}

IvraAdjacencyProgress* IvraAdjacencyProgress::create(QWidget* parent)
{
    Factory const& factory = ivraAdjacencyProgressFactory();
    return factory ? factory(parent) : nullptr;
}
