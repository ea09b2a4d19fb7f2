/*
 * Declares base(), which middle(), side() and top() call for their results.
 */
#pragma once
int base();
