// Resource ids of Yrvenne.
#pragma once
