/*
 * Exits with 1, since top() comes to 0 and appHelper() adds 1.
 */
#include "app_helper.h"

#include <top/top.h>

int main() { return top() + appHelper(); }
