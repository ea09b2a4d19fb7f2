#pragma once

enum class Platform : unsigned int;

// The per-project hub of one processor family, as far as the shell reads it
// so far: whether it was made without a live processor connection, and the
// platform code of its platform definition. The platform configurations
// implement it.
class PlatformConfiguration
{
public:
    virtual ~PlatformConfiguration() = default;

    // True for the configurations the offline editor makes for its projects,
    // at launch and on disconnect; false for a connected processor's.
    virtual bool isOffline() const = 0;
    // The platform code of the configuration's platform definition.
    virtual Platform platform() const = 0;
};
