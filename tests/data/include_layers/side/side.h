/*
 * Declares side() without includes, so base() does not come with it.
 */
#pragma once
int side();
