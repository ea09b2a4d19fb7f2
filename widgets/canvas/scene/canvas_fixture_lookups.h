#pragma once

#include <archive/object_ptr.h>

#include <QtGlobal>

#include <unordered_map>

class FixtureTemplate;
class Group;

// The templates and groups that the fixtures of one walk of the whole fixture
// array refer to, each looked up once for all the fixtures that share it:
// none of them changes during the walk. Kept by the walk; one thread.
struct CanvasFixtureLookups {
    std::unordered_map<unsigned int, Archive::ConstObjectPtr<FixtureTemplate>> templates;
    std::unordered_map<unsigned int, Archive::ConstObjectPtr<Group>> groups;
    // The template that draws each fixture key (its packed 32-bit form); the
    // database keeps each while it is in its array, as it is for the walk.
    std::unordered_map<quint32, FixtureTemplate const*> templatesByKey;
};
