#include "replica_fixture.h"
