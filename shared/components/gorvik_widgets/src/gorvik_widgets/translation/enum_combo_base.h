#pragma once

// A filler of a combo box whose item texts follow the interface language.
class EnumComboBase
{
public:
    virtual ~EnumComboBase() = default;
    // Re-texts the items in the current language; emits nothing.
    virtual void retranslate() = 0;
};
