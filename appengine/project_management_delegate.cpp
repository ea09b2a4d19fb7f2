/*
 * Defines the interface's destructor out of line, giving the class one home.
 */
#include "project_management_delegate.h"

ProjectManagementDelegate::~ProjectManagementDelegate() = default;
