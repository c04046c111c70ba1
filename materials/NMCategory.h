#pragma once
// Shared category that groups other items.
