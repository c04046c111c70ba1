#pragma once

// Everything the task-parallel runtime offers, for files that use several parts of it.
#include "platform/concurrency/cancellation_token.h"
#include "platform/concurrency/combinable.h"
#include "platform/concurrency/critical_section.h"
#include "platform/concurrency/event.h"
#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/structured_task_group.h"
#include "platform/concurrency/task_canceled.h"
#include "platform/concurrency/task_group.h"
#include "platform/concurrency/task_handle.h"
