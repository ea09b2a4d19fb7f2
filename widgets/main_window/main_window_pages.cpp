/*
 * Keeps the one set of page slots, constructed at first use.
 */
#include "main_window_pages.h"

MainWindowPages& MainWindowPages::get()
{
    static MainWindowPages pages;
    return pages;
}
