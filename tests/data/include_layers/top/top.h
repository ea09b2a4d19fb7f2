/*
 * Declares top() without bringing in the headers that its definition needs.
 */
#pragma once
int top();
