#pragma once
// Interface of an edge banding material.
